#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/DvSystem.h"
#include "platform/DvText.h"
#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/streams/OdFileBuf.h"
#include "sdk/runtime/streams/OdMemoryStream.h"
#include "sdk/runtime/services/RxInit.h"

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

// A stream with a small page size, held by its concrete type for the counts.
OdSmartPtr<OdMemoryStream> newStream(OdUInt32 pageSize) {
  return OdMemoryStream::createNew(pageSize);
}

OdMemoryStreamObject* impl(const OdSmartPtr<OdMemoryStream>& stream) {
  return static_cast<OdMemoryStreamObject*>(stream.get());
}

std::vector<OdUInt8> bytes(size_t n, OdUInt8 first = 0) {
  std::vector<OdUInt8> data(n);
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<OdUInt8>(first + i);
  return data;
}

std::vector<OdUInt8> readAll(OdStreamBuf* stream) {
  stream->rewind();
  std::vector<OdUInt8> data(static_cast<size_t>(stream->length()));
  stream->readBytes(data.data(), static_cast<OdUInt32>(data.size()));
  return data;
}
}  // namespace

TEST(OdMemoryStream, EmptyStream) {
  OdSmartPtr<OdMemoryStream> stream = newStream(16);
  EXPECT_EQ(stream->length(), 0u);
  EXPECT_TRUE(stream->isEof());
  EXPECT_EQ(errorCode([&] { stream->readByte(); }), eEndOfFile);
  stream->readBytes(nullptr, 0);
  EXPECT_EQ(stream->seek(0, OdDb::kSeekFromStart), 0u);
  EXPECT_EQ(errorCode([&] { stream->seek(1, OdDb::kSeekFromStart); }), eEndOfFile);
  EXPECT_EQ(errorCode([&] { stream->seek(0, static_cast<OdDb::FilerSeekType>(3)); }), eInvalidInput);
  stream->truncate();
  EXPECT_EQ(stream->length(), 0u);
}

TEST(OdMemoryStream, PagesFillAndGrow) {
  OdSmartPtr<OdMemoryStream> stream = newStream(8);
  EXPECT_EQ(stream->pageDataSize(), 8u);
  std::vector<OdUInt8> page = bytes(8);
  stream->writeBytes(page.data(), 8);
  EXPECT_EQ(impl(stream)->numPages(), 1u);
  EXPECT_EQ(stream->tell(), 8u);
  EXPECT_EQ(stream->length(), 8u);
  stream->writeByte(0x55);  // appends a second page
  EXPECT_EQ(impl(stream)->numPages(), 2u);
  // Reading the last byte of a page moves to the next page.
  stream->seek(7, OdDb::kSeekFromStart);
  EXPECT_EQ(stream->readByte(), 7);
  EXPECT_EQ(stream->readByte(), 0x55);
  stream->seek(-2, OdDb::kSeekFromEnd);
  EXPECT_EQ(stream->readByte(), 7);
  // Larger writes span pages; reads give the same bytes back.
  std::vector<OdUInt8> data = bytes(100, 3);
  stream->seek(0, OdDb::kSeekFromEnd);
  stream->writeBytes(data.data(), 100);
  EXPECT_EQ(stream->length(), 109u);
  stream->seek(9, OdDb::kSeekFromStart);
  std::vector<OdUInt8> back(100);
  stream->readBytes(back.data(), 100);
  EXPECT_EQ(back, data);
  EXPECT_TRUE(stream->isEof());
}

TEST(OdMemoryStream, SeeksAndBounds) {
  OdSmartPtr<OdMemoryStream> stream = newStream(4);
  std::vector<OdUInt8> data = bytes(10);
  stream->writeBytes(data.data(), 10);
  EXPECT_EQ(stream->seek(-1, OdDb::kSeekFromEnd), 9u);
  EXPECT_EQ(errorCode([&] { stream->seek(-11, OdDb::kSeekFromEnd); }), eEndOfFile);
  EXPECT_EQ(stream->tell(), 9u);                            // unchanged by the failed seek
  EXPECT_EQ(stream->seek(1, OdDb::kSeekFromCurrent), 10u);  // the end
  EXPECT_EQ(stream->seek(0, OdDb::kSeekFromCurrent), 10u);  // the current position, at the end
  EXPECT_EQ(stream->seek(-6, OdDb::kSeekFromCurrent), 4u);
  EXPECT_EQ(stream->readByte(), 4);
  // Reading past the end copies nothing and does not move.
  OdUInt8 buffer[8] = {};
  stream->seek(5, OdDb::kSeekFromStart);
  EXPECT_EQ(errorCode([&] { stream->readBytes(buffer, 6); }), eEndOfFile);
  EXPECT_EQ(stream->tell(), 5u);
  EXPECT_EQ(buffer[0], 0);
  // Every position reads its own byte, whichever page the walk starts from.
  for (OdUInt64 target : {9u, 0u, 6u, 3u, 8u, 1u}) {
    stream->seek(static_cast<OdInt64>(target), OdDb::kSeekFromStart);
    EXPECT_EQ(stream->readByte(), target);
  }
}

TEST(OdMemoryStream, TruncateAndOverwrite) {
  OdSmartPtr<OdMemoryStream> stream = newStream(4);
  std::vector<OdUInt8> data = bytes(20);
  stream->writeBytes(data.data(), 20);
  stream->seek(5, OdDb::kSeekFromStart);
  stream->truncate();
  EXPECT_EQ(stream->length(), 5u);
  EXPECT_EQ(impl(stream)->numPages(), 2u);
  EXPECT_EQ(errorCode([&] { stream->readByte(); }), eEndOfFile);
  stream->writeByte(0xAA);
  stream->seek(2, OdDb::kSeekFromStart);
  stream->writeByte(0xBB);  // inside: overwrites, the end stays
  EXPECT_EQ(stream->length(), 6u);
  EXPECT_EQ(readAll(stream), (std::vector<OdUInt8>{0, 1, 0xBB, 3, 4, 0xAA}));
}

TEST(OdMemoryStream, ReserveKeepsPositionAndLength) {
  OdSmartPtr<OdMemoryStream> stream = newStream(2048);
  stream->reserve(20000);
  EXPECT_EQ(impl(stream)->numPages(), 10u);
  EXPECT_EQ(stream->length(), 0u);
  EXPECT_EQ(stream->tell(), 0u);
  // Writing after a reserve lands in the first page, and a seek to the end
  // of a reserved stream finds the right page.
  std::vector<OdUInt8> data = bytes(5000, 1);
  stream->writeBytes(data.data(), 5000);
  stream->seek(0, OdDb::kSeekFromStart);
  stream->seek(0, OdDb::kSeekFromEnd);
  stream->writeByte(0xEE);
  stream->seek(4999, OdDb::kSeekFromStart);
  EXPECT_EQ(stream->readByte(), data[4999]);
  EXPECT_EQ(stream->readByte(), 0xEE);
  EXPECT_EQ(readAll(stream).size(), 5001u);
  // The page size is fixed once pages exist.
  stream->setPageDataSize(16);
  EXPECT_EQ(stream->pageDataSize(), 2048u);
}

TEST(OdMemoryStream, CopyDataTo) {
  OdSmartPtr<OdMemoryStream> source = newStream(4);
  std::vector<OdUInt8> data = bytes(10);
  source->writeBytes(data.data(), 10);

  source->seek(3, OdDb::kSeekFromStart);
  OdSmartPtr<OdMemoryStream> target = newStream(4);
  source->copyDataTo(target);
  EXPECT_EQ(target->length(), 7u);
  EXPECT_EQ(readAll(target), std::vector<OdUInt8>(data.begin() + 3, data.end()));

  OdSmartPtr<OdMemoryStream> second = newStream(4);
  source->copyDataTo(second, 2, 0);
  EXPECT_EQ(readAll(second), std::vector<OdUInt8>(data.begin() + 2, data.end()));
  EXPECT_TRUE(source->isEof());

  // More than one copy buffer.
  OdSmartPtr<OdMemoryStream> big = newStream(1000);
  std::vector<OdUInt8> many = bytes(10000, 7);
  big->writeBytes(many.data(), 10000);
  OdSmartPtr<OdMemoryStream> bigCopy = newStream(333);
  big->copyDataTo(bigCopy, 1, 9999);
  EXPECT_EQ(readAll(bigCopy), std::vector<OdUInt8>(many.begin() + 1, many.begin() + 9999));
}

TEST(OdMemoryStream, ProtocolAndNames) {
  OdSmartPtr<OdMemoryStream> stream = newStream(16);
  OdStaticRxObject<ExSystemServices> services;
  odrxInitRuntime(&services);
  {
    OdRxObject* asStream = stream->queryX(OdStreamBuf::desc());
    EXPECT_EQ(asStream, stream.get());
    asStream->release();
    EXPECT_EQ(stream->isA(), OdMemoryStream::desc());
    OdString first = stream->fileName();
    OdString second = stream->fileName();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.left(13), OdString(u"MemoryStream_"));
    EXPECT_EQ(first.right(4), OdString(u".TMP"));
    EXPECT_EQ(first.getLength(), 13 + 38 + 4);
    // The plain stream keeps an empty name.
    OdRxObjectImpl<OdPlainMemoryStream> plain;
    EXPECT_TRUE(plain.fileName().isEmpty());
    EXPECT_EQ(plain.isA(), OdStreamBuf::desc());
    plain.addReference();  // lives on the stack: never let the count reach 0
  }
  odrxUninitRuntime();
}

TEST(OdMemoryStream, TheTemplateFormsAreStreamsThemselves) {
  // The paged buffer over either interface is a complete stream class.
  OdSmartPtr<OdStreamBuf> plain = OdRxObjectImpl<OdMemoryStreamImpl<OdStreamBuf>>::createObject();
  plain->writeBytes("abc", 3);
  plain->rewind();
  EXPECT_EQ(plain->readByte(), 'a');
  OdStaticRxObject<OdMemoryStreamImpl<OdMemoryStream>> blob;
  blob.setPageDataSize(2);
  blob.writeBytes("xyz", 3);
  EXPECT_EQ(blob.pageDataSize(), 2u);
  EXPECT_EQ(blob.length(), 3u);
  EXPECT_EQ(blob.numPages(), 2u);
}

TEST(OdStreamBuf, DefaultsOfTheInterface) {
  class Bare : public OdStreamBuf {};
  OdStaticRxObject<Bare> bare;
  EXPECT_EQ(errorCode([&] { bare.length(); }), eNotApplicable);
  EXPECT_EQ(errorCode([&] { bare.tell(); }), eNotApplicable);
  EXPECT_EQ(errorCode([&] { bare.readByte(); }), eNotApplicable);
  EXPECT_EQ(errorCode([&] { bare.writeByte(1); }), eNotApplicable);
  EXPECT_EQ(errorCode([&] { bare.truncate(); }), eNotApplicable);
  EXPECT_TRUE(bare.fileName().isEmpty());
  EXPECT_EQ(bare.shareMode(), 0);
}

TEST(OdFileStreams, WriteThenReadBackThroughTheHostServices) {
  OdStaticRxObject<ExSystemServices> services;
  OdString name(dv::utf8ToUtf16(dv::temporaryFolder() + "dv_stream_" + std::to_string(dv::processId()) + ".bin"));
  {
    OdStreamBufPtr out =
        services.openFileStream(name, dvfile::kFileWrite, dvfile::kShareDenyWrite, dvfile::kCreateAlways);
    ASSERT_FALSE(out.isNull());
    std::vector<OdUInt8> data = bytes(300);
    out->writeBytes(data.data(), 300);
    out->seek(0, OdDb::kSeekFromStart);
    out->writeByte(0xFE);
    EXPECT_EQ(out->length(), 300u);
    EXPECT_EQ(out->shareMode(), dvfile::kShareDenyWrite);
    EXPECT_FALSE(services.canAccessFile(name, dvfile::kFileRead));  // not in place before it is closed
  }
  EXPECT_TRUE(services.canAccessFile(name, dvfile::kFileRead));
  EXPECT_EQ(services.fileSize(name), 300);
  EXPECT_GT(services.fileModificationTime(name), 0);

  OdStreamBufPtr in = services.openFileStream(name, dvfile::kFileRead, dvfile::kShareDenyNo, dvfile::kOpenExisting);
  EXPECT_EQ(in->fileName(), name);
  EXPECT_EQ(in->length(), 300u);
  EXPECT_EQ(in->readByte(), 0xFE);
  EXPECT_EQ(in->readByte(), 1);
  EXPECT_EQ(in->seek(-1, OdDb::kSeekFromEnd), 299u);
  EXPECT_EQ(in->readByte(), 299 & 0xFF);
  EXPECT_TRUE(in->isEof());
  OdUInt8 two[2];
  EXPECT_EQ(errorCode([&] { in->readBytes(two, 2); }), eEndOfFile);
  in.release();
  std::remove(dv::utf16ToUtf8(name.view()).c_str());

  // A stream dropped while an exception unwinds leaves no file behind.
  try {
    OdStreamBufPtr out = services.openFileStream(name, dvfile::kFileWrite, 0, dvfile::kCreateAlways);
    out->writeByte(1);
    throw OdError(eUserBreak);
  } catch (const OdError&) {}
  EXPECT_FALSE(services.canAccessFile(name, 0));

  EXPECT_EQ(errorCode([&] { services.openFileStream(name, dvfile::kFileRead, 0, dvfile::kOpenExisting); }),
            eFileNotFound);
  EXPECT_EQ(errorCode([&] {
              services.openFileStream(OdString(dv::utf8ToUtf16(dv::temporaryFolder())), dvfile::kFileRead, 0,
                                      dvfile::kOpenExisting);
            }),
            eCantOpenFile);
}
