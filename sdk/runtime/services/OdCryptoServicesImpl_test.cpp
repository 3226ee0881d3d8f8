#include "sdk/runtime/services/OdCryptoServicesImpl.h"

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <cstring>

#include "platform/DvCrypto.h"

namespace {
OdCryptoBytes bytesOf(const char* text) {
  OdCryptoBytes bytes;
  for (const char* p = text; *p; ++p) bytes.push_back(OdUInt8(*p));
  return bytes;
}

// A detached PKCS #7 signature over "hello world" by a fresh self-signed
// certificate with the serial 01 02 AB.
OdCryptoBytes makeSignature() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  X509* cert = X509_new();
  BIGNUM* serial = BN_new();
  BN_hex2bn(&serial, "0102AB");
  BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert));
  BN_free(serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Test Signer"), -1, -1,
                             0);
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  BIO* data = BIO_new_mem_buf("hello world", 11);
  PKCS7* p7 = PKCS7_sign(cert, key, nullptr, data, PKCS7_DETACHED | PKCS7_BINARY);
  unsigned char* der = nullptr;
  const int length = i2d_PKCS7(p7, &der);
  OdCryptoBytes signature;
  for (int i = 0; i < length; ++i) signature.push_back(der[i]);
  OPENSSL_free(der);
  PKCS7_free(p7);
  BIO_free(data);
  X509_free(cert);
  EVP_PKEY_free(key);
  return signature;
}
}  // namespace

TEST(OdCryptoServicesTest, HashAndRc4) {
  OdUInt8 digest[16];
  ASSERT_TRUE(dv::crypto::md5(reinterpret_cast<const OdUInt8*>("abc"), 3, digest));
  const OdUInt8 expectedMd5[] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
  EXPECT_EQ(std::memcmp(digest, expectedMd5, 16), 0);
  OdUInt8 text[] = {'P', 'l', 'a', 'i', 'n', 't', 'e', 'x', 't'};
  ASSERT_TRUE(dv::crypto::rc4(reinterpret_cast<const OdUInt8*>("Key"), 3, text, sizeof(text)));
  const OdUInt8 expectedRc4[] = {0xbb, 0xf3, 0x16, 0xe8, 0xd9, 0x40, 0xaf, 0x0a, 0xd3};
  EXPECT_EQ(std::memcmp(text, expectedRc4, sizeof(text)), 0);
  EXPECT_FALSE(dv::crypto::rc4(nullptr, 0, text, sizeof(text)));
}

TEST(OdCryptoServicesTest, PasswordEncryption) {
  OdCryptoServicesWinImplPtr services = OdRxObjectImpl<OdCryptoServicesWinImpl>::createObject();
  OdUInt8 buffer[] = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(services->encryptBuffer(buffer, 5));
  EXPECT_FALSE(services->decryptBuffer(buffer, 5));

  ASSERT_TRUE(services->initEncryption(bytesOf("first"), 1, OdString(), OdCryptoServicesWinImpl::kCalgRc4, 0));
  ASSERT_TRUE(services->initEncryption(bytesOf("abc"), 1, OdString(), OdCryptoServicesWinImpl::kCalgRc4, 40));
  ASSERT_TRUE(services->encryptBuffer(buffer, 5));
  // The key is the first five bytes of MD5("abc"): only the second context counts.
  OdUInt8 expected[] = {'h', 'e', 'l', 'l', 'o'};
  const OdUInt8 key[] = {0x90, 0x01, 0x50, 0x98, 0x3c};
  dv::crypto::rc4(key, 5, expected, 5);
  EXPECT_EQ(std::memcmp(buffer, expected, 5), 0);
  // Every call starts from a fresh key state.
  ASSERT_TRUE(services->decryptBuffer(buffer, 5));
  EXPECT_EQ(std::memcmp(buffer, "hello", 5), 0);

  EXPECT_FALSE(services->initEncryption(bytesOf("abc"), 1, OdString(), 0x6610, 128));
  EXPECT_FALSE(services->hasEncryption());
  EXPECT_FALSE(services->initEncryption(bytesOf("abc"), 1, OdString(), OdCryptoServicesWinImpl::kCalgRc4, 256));
}

TEST(OdCryptoServicesTest, EmptyStoreAttributesAndSignatures) {
  OdCryptoServicesWinImplPtr services = OdRxObjectImpl<OdCryptoServicesWinImpl>::createObject();
  OdArray<OdCertificateDescriptor> certificates;
  EXPECT_EQ(services->listSigningCertificates(certificates), 0u);
  EXPECT_TRUE(certificates.isEmpty());
  EXPECT_FALSE(services->findCertificate(OdCertificateDescriptor()));
  EXPECT_FALSE(services->createSignMessageParameters(nullptr, nullptr));
  OdCryptoBytes signature;
  EXPECT_FALSE(services->signDetached(nullptr, OdArray<OdCryptoBytes>(), signature));

  OdCryptoBytes keyId = bytesOf("\x01\x02\x03\x04");
  OdSubjectKeyIdAttribPtr attribute = services->createSubjectKeyIdAttribute(keyId);
  ASSERT_TRUE(attribute);
  OdCryptoBytes decoded;
  attribute->keyIdentifier(decoded);
  EXPECT_EQ(decoded, keyId);

  // Garbage is no signature.
  OdCertificateObjectPtr signer;
  int result = -1;
  services->verifyDetached(OdArray<OdCryptoBytes>(), bytesOf("not a signature"), signer, result);
  EXPECT_EQ(result, OdCryptoServicesWinImpl::kInternalError);
  EXPECT_FALSE(signer);
  EXPECT_FALSE(services->signerCertificate(bytesOf("x")));
  EXPECT_FALSE(services->subjectKeyIdAttribute(bytesOf("x")));

  const OdCryptoBytes real = makeSignature();
  ASSERT_FALSE(real.isEmpty());
  OdArray<OdCryptoBytes> blocks;
  blocks.push_back(bytesOf("hello "));
  blocks.push_back(bytesOf("world"));
  services->verifyDetached(blocks, real, signer, result);
  // A good signature whose chain cannot be built without a store.
  EXPECT_EQ(result, OdCryptoServicesWinImpl::kCertificateChainInvalid);
  ASSERT_TRUE(signer);
  OdCertificateDescriptor description;
  signer->description(description);
  EXPECT_EQ(description.m_CertSubject, OdString(u"Test Signer"));
  EXPECT_EQ(description.m_CertSerialNum, OdString(u"0102ab"));
  EXPECT_FALSE(description.m_ValidTo.isEmpty());
  EXPECT_FALSE(signer->isValid());

  blocks[1] = bytesOf("World");
  signer.reset();
  services->verifyDetached(blocks, real, signer, result);
  EXPECT_EQ(result, OdCryptoServicesWinImpl::kSigInvalid);
  EXPECT_FALSE(signer);
  ASSERT_TRUE(services->signerCertificate(real));
  EXPECT_FALSE(services->subjectKeyIdAttribute(real));  // no such signed attribute
}
