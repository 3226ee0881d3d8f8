#include "sdk/runtime/streams/OdFileBuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/DvText.h"
#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/base/OdError.h"

namespace {
template <class TAction>
OdResult errorCode(TAction action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

class FileStreams : public ::testing::Test {
protected:
  FileStreams() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dv-filebuf-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) m_dir = buffer.data();
  }
  ~FileStreams() override {
    std::error_code ignored;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
  }

  std::string path(const char* name) const { return m_dir + "/" + name; }
  OdString odPath(const char* name) const { return OdString(dv::utf8ToUtf16(path(name)).c_str()); }

  void writeFile(const char* name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  std::string readFile(const char* name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir, ignored))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::string m_dir;
  OdStaticRxObject<ExSystemServices> m_services;
};

TEST_F(FileStreams, ReadStreamReadsSeeksAndStopsAtTheEnd) {
  ASSERT_FALSE(m_dir.empty());
  writeFile("in.bin", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10));
  OdStreamBufPtr stream =
      m_services.openFileStream(odPath("in.bin"), dvfile::kFileRead, dvfile::kShareDenyNo, dvfile::kOpenExisting);
  ASSERT_FALSE(stream.isNull());
  EXPECT_EQ(stream->length(), 10u);
  EXPECT_EQ(stream->readByte(), 0);
  OdUInt8 bytes[4] = {};
  stream->readBytes(bytes, 4);
  EXPECT_EQ(bytes[3], 4);
  EXPECT_EQ(stream->tell(), 5u);
  EXPECT_EQ(stream->seek(-3, OdDb::kSeekFromEnd), 7u);
  EXPECT_EQ(stream->seek(-2, OdDb::kSeekFromCurrent), 5u);
  // Reading past the end fails and leaves the position where it was.
  OdUInt8 many[8] = {};
  EXPECT_EQ(errorCode([&] { stream->readBytes(many, 8); }), eEndOfFile);
  EXPECT_EQ(stream->tell(), 5u);
  // Seeks outside the file are refused.
  EXPECT_EQ(errorCode([&] { stream->seek(11, OdDb::kSeekFromStart); }), eEndOfFile);
  EXPECT_EQ(errorCode([&] { stream->seek(-1, OdDb::kSeekFromStart); }), eEndOfFile);
  EXPECT_EQ(errorCode([&] { stream->seek(-6, OdDb::kSeekFromCurrent); }), eEndOfFile);
  EXPECT_EQ(stream->seek(0, OdDb::kSeekFromEnd), 10u);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(errorCode([&] { stream->readByte(); }), eEndOfFile);

  // An empty file is a stream of length 0.
  writeFile("empty.bin", "");
  OdStreamBufPtr empty = m_services.openFileStream(odPath("empty.bin"), dvfile::kFileRead, 0, dvfile::kOpenExisting);
  EXPECT_EQ(empty->length(), 0u);
  EXPECT_TRUE(empty->isEof());
}

TEST_F(FileStreams, OpenFailures) {
  ASSERT_FALSE(m_dir.empty());
  EXPECT_EQ(
      errorCode([&] { m_services.openFileStream(odPath("missing.bin"), dvfile::kFileRead, 0, dvfile::kOpenExisting); }),
      eFileNotFound);
  EXPECT_EQ(errorCode([&] {
              m_services.openFileStream(odPath("no/such/dir.bin"), dvfile::kFileRead, 0, dvfile::kOpenExisting);
            }),
            eFileNotFound);
  // A folder is not a file.
  OdString folder(dv::utf8ToUtf16(m_dir).c_str());
  EXPECT_NE(errorCode([&] { m_services.openFileStream(folder, dvfile::kFileRead, 0, dvfile::kOpenExisting); }), eOk);
  // A new file may not replace an existing one.
  writeFile("old.bin", "old");
  EXPECT_NE(errorCode([&] { m_services.openFileStream(odPath("old.bin"), dvfile::kFileWrite, 0, dvfile::kCreateNew); }),
            eOk);
  EXPECT_EQ(readFile("old.bin"), "old");
}

TEST_F(FileStreams, NewContentReplacesTheTargetOnlyWhenComplete) {
  ASSERT_FALSE(m_dir.empty());
  writeFile("out.bin", "previous");
  {
    OdStreamBufPtr stream = m_services.openFileStream(odPath("out.bin"), dvfile::kFileWrite, 0, dvfile::kCreateAlways);
    stream->putBytes("new data", 8);
    EXPECT_EQ(stream->length(), 8u);
    // Written data reads back through the same stream.
    stream->seek(4, OdDb::kSeekFromStart);
    char back[4] = {};
    stream->getBytes(back, 4);
    EXPECT_EQ(std::string(back, 4), "data");
    // Until the stream is finished the target keeps its old content.
    EXPECT_EQ(readFile("out.bin"), "previous");
  }
  EXPECT_EQ(readFile("out.bin"), "new data");
  EXPECT_EQ(entries().size(), 1u);

  // A stream dropped while an error unwinds leaves the target alone and no
  // temporary file behind.
  try {
    OdStreamBufPtr stream = m_services.openFileStream(odPath("out.bin"), dvfile::kFileWrite, 0, dvfile::kCreateAlways);
    stream->putBytes("half", 4);
    throw std::runtime_error("conversion failed");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(readFile("out.bin"), "new data");
  EXPECT_EQ(entries().size(), 1u);

  // Truncation cuts at the position.
  {
    OdSmartPtr<OdWrFileBuf> stream = OdRxObjectImpl<OdWrFileBuf>::createObject();
    stream->open(odPath("cut.bin"));
    stream->putBytes("0123456789", 10);
    stream->seek(3, OdDb::kSeekFromStart);
    stream->truncate();
    EXPECT_EQ(stream->length(), 3u);
    EXPECT_EQ(errorCode([&] { stream->seek(4, OdDb::kSeekFromStart); }), eEndOfFile);
    stream->close();
  }
  EXPECT_EQ(readFile("cut.bin"), "012");
}
}  // namespace
