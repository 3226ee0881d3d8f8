#include "sdk/runtime/streams/FlatMemStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
// Records what is written to it.
class Sink : public OdStreamBuf {
public:
  void writeBytes(const void* buffer, OdUInt32 numBytes) override {
    ++calls;
    const OdUInt8* bytes = static_cast<const OdUInt8*>(buffer);
    written.insert(written.end(), bytes, bytes + numBytes);
  }
  std::vector<OdUInt8> written;
  int calls = 0;
};

TEST(FlatMemStream, BufferStreamWithStart) {
  OdUInt8 block[15];
  for (int i = 0; i < 15; ++i) block[i] = OdUInt8(i);
  OdStreamBufPtr stream = odCreateBufferStream(block, 5, 10);
  EXPECT_EQ(stream->numRefs(), 1);
  EXPECT_EQ(stream->length(), 15u);
  EXPECT_EQ(stream->tell(), 10u);
  EXPECT_FALSE(stream->isEof());
  OdUInt8 read[5];
  stream->readBytes(read, 5);
  EXPECT_EQ(read[0], 10);
  EXPECT_EQ(read[4], 14);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(odTestErrorCode([&] { stream->readByte(); }), eEndOfFile);
  EXPECT_TRUE(stream->fileName().isEmpty());
  EXPECT_EQ(stream->shareMode(), 0);
}

TEST(FlatMemStream, SeekRules) {
  OdUInt8 block[8] = {};
  OdStaticRxObject<OdFlatMemStream> stream;
  stream.init(block, 8);
  EXPECT_EQ(stream.seek(0, OdDb::kSeekFromEnd), 8u);
  EXPECT_TRUE(stream.isEof());
  EXPECT_EQ(odTestErrorCode([&] { stream.seek(1, OdDb::kSeekFromEnd); }), eEndOfFile);
  EXPECT_EQ(stream.tell(), 8u);  // unchanged
  EXPECT_EQ(stream.seek(-3, OdDb::kSeekFromCurrent), 5u);
  EXPECT_EQ(odTestErrorCode([&] { stream.seek(-6, OdDb::kSeekFromCurrent); }), eEndOfFile);
  EXPECT_EQ(odTestErrorCode([&] { stream.seek(0, OdDb::FilerSeekType(3)); }), eInvalidInput);
  stream.rewind();
  EXPECT_EQ(stream.tell(), 0u);
  EXPECT_EQ(odTestErrorCode([&] { stream.truncate(); }), eNotApplicable);
  EXPECT_EQ(odTestErrorCode([&] { stream.growBuffer(16); }), eNotOpenForWrite);
  EXPECT_EQ(stream.numRefs(), 1);
}

TEST(FlatMemStream, ReadAndWriteInPlace) {
  OdUInt8 block[4] = {1, 2, 3, 4};
  OdStaticRxObject<OdFlatMemStream> stream;
  stream.init(block, 4, 1);
  stream.writeByte(9);
  EXPECT_EQ(block[1], 9);
  const OdUInt8 two[2] = {7, 8};
  stream.writeBytes(two, 2);
  EXPECT_EQ(block[3], 8);
  EXPECT_EQ(odTestErrorCode([&] { stream.writeByte(1); }), eEndOfFile);
  stream.seek(2, OdDb::kSeekFromStart);
  EXPECT_EQ(odTestErrorCode([&] { stream.writeBytes(two, 3); }), eEndOfFile);
  EXPECT_EQ(block[2], 7);  // nothing written
  EXPECT_EQ(stream.tell(), 2u);
  OdUInt8 three[3] = {0, 0, 0};
  EXPECT_EQ(odTestErrorCode([&] { stream.readBytes(three, 3); }), eEndOfFile);
  EXPECT_EQ(three[0], 0);  // nothing read
  EXPECT_EQ(stream.readByte(), 7);
}

TEST(FlatMemStream, CopyDataTo) {
  OdUInt8 block[6] = {1, 2, 3, 4, 5, 6};
  OdStaticRxObject<OdFlatMemStream> stream;
  stream.init(block, 6, 2);
  OdStaticRxObject<Sink> sink;

  stream.copyDataTo(&sink, 3, 3);  // nothing to copy
  EXPECT_EQ(sink.calls, 0);
  EXPECT_EQ(stream.tell(), 2u);

  stream.copyDataTo(&sink);  // from the position to the end, in one write
  EXPECT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.written, (std::vector<OdUInt8>{3, 4, 5, 6}));
  EXPECT_EQ(stream.tell(), 6u);

  stream.copyDataTo(&sink, 1, 3);
  EXPECT_EQ(sink.written.size(), 6u);
  EXPECT_EQ(sink.written[4], 2);
  EXPECT_EQ(stream.tell(), 3u);

  EXPECT_EQ(odTestErrorCode([&] { stream.copyDataTo(&sink, 0, 7); }), eEndOfFile);
  EXPECT_EQ(odTestErrorCode([&] { stream.copyDataTo(&sink, 9, 2); }), eEndOfFile);
  EXPECT_EQ(stream.tell(), 3u);
}
}  // namespace
