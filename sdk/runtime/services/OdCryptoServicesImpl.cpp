#include "sdk/runtime/services/OdCryptoServicesImpl.h"

#include <ctime>
#include <string>

#include "platform/DvCrypto.h"
#include "platform/DvText.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"

DV_RX_DEFINE_CLASS(OdCryptoServicesWinImpl, OdCryptoServices, DV_RX_NEW_OBJECT)

namespace {
const char kSubjectKeyIdOid[] = "2.5.29.14";

OdString fromUtf8(const std::string& text) {
  const std::u16string wide = dv::utf8ToUtf16(text);
  return OdString(wide.c_str(), int(wide.size()));
}

// A long date in local time: "Thursday, December 17, 2026".
OdString longDate(time_t when) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  struct tm parts = {};
  if (!localtime_r(&when, &parts)) return OdString();
  std::string text = std::string(kDays[parts.tm_wday]) + ", " + kMonths[parts.tm_mon] + " " +
                     std::to_string(parts.tm_mday) + ", " + std::to_string(parts.tm_year + 1900);
  return fromUtf8(text);
}

dv::crypto::Bytes toBytes(const OdCryptoBytes& bytes) {
  return dv::crypto::Bytes(bytes.getPtr(), bytes.getPtr() + bytes.size());
}

class OdCertificateObjectImpl : public OdCertificateObject {
public:
  explicit OdCertificateObjectImpl(const dv::crypto::Certificate& certificate) : m_certificate(certificate) {}
  void description(OdCertificateDescriptor& d) const override {
    d.m_CertSubject = fromUtf8(m_certificate.subject);
    d.m_CertIssuer = fromUtf8(m_certificate.issuer);
    d.m_CertSerialNum = fromUtf8(m_certificate.serialHex);
    d.m_ValidFrom = longDate(m_certificate.notBefore);
    d.m_ValidTo = longDate(m_certificate.notAfter);
  }
  bool isValid() const override { return dv::crypto::certificateChainValid(m_certificate); }

private:
  dv::crypto::Certificate m_certificate;
};

class OdSubjectKeyIdAttribImpl : public OdSubjectKeyIdAttrib {
public:
  OdSubjectKeyIdAttribImpl(std::string oid, std::vector<dv::crypto::Bytes> values)
      : m_oid(std::move(oid)), m_values(std::move(values)) {}
  void keyIdentifier(OdCryptoBytes& keyId) const override {
    dv::crypto::Bytes decoded;
    if (m_values.empty() || !dv::crypto::decodeOctetString(m_values[0].data(), m_values[0].size(), decoded)) return;
    keyId.clear();
    for (OdUInt8 b : decoded) keyId.push_back(b);
  }

private:
  std::string m_oid;
  std::vector<dv::crypto::Bytes> m_values;
};

class OdCryptSignMessageParaImpl : public OdCryptSignMessagePara {
public:
  OdCryptSignMessageParaImpl(OdCertificateObjectPtr certificate, OdSubjectKeyIdAttribPtr attribute)
      : m_certificate(std::move(certificate)), m_attribute(std::move(attribute)) {}

private:
  OdCertificateObjectPtr m_certificate;
  OdSubjectKeyIdAttribPtr m_attribute;
};
}  // namespace

unsigned int OdCryptoServicesWinImpl::listSigningCertificates(OdArray<OdCertificateDescriptor>&) {
  // The personal store is empty: no certificate has a private key here.
  return unsigned(dv::crypto::personalStoreCount());
}

OdCertificateObjectPtr OdCryptoServicesWinImpl::findCertificate(const OdCertificateDescriptor&) {
  return OdCertificateObjectPtr();
}

OdSubjectKeyIdAttribPtr OdCryptoServicesWinImpl::createSubjectKeyIdAttribute(const OdCryptoBytes& keyId) {
  dv::crypto::Bytes encoded;
  if (!dv::crypto::encodeOctetString(keyId.getPtr(), keyId.size(), encoded)) return OdSubjectKeyIdAttribPtr();
  return std::make_shared<OdSubjectKeyIdAttribImpl>(kSubjectKeyIdOid, std::vector<dv::crypto::Bytes>{encoded});
}

OdCryptSignMessageParaPtr OdCryptoServicesWinImpl::createSignMessageParameters(
    const OdCertificateObjectPtr& certificate, const OdSubjectKeyIdAttribPtr& attribute) {
  if (!certificate) return OdCryptSignMessageParaPtr();
  return std::make_shared<OdCryptSignMessageParaImpl>(certificate, attribute);
}

bool OdCryptoServicesWinImpl::signDetached(const OdCryptSignMessageParaPtr& parameters, const OdArray<OdCryptoBytes>&,
                                           OdCryptoBytes&) {
  // Signing needs a certificate with a private key from the personal store,
  // which is empty.
  (void)parameters;
  return false;
}

void OdCryptoServicesWinImpl::verifyDetached(const OdArray<OdCryptoBytes>& blocks, const OdCryptoBytes& signature,
                                             OdCertificateObjectPtr& certificate, int& result) {
  std::vector<dv::crypto::Bytes> data;
  for (unsigned i = 0; i < blocks.size(); ++i) data.push_back(toBytes(blocks[i]));
  dv::crypto::Certificate signer;
  result = dv::crypto::verifyDetached(data, toBytes(signature), &signer);
  if (result == kSigValid || result == kCertificateChainInvalid)
    certificate = std::make_shared<OdCertificateObjectImpl>(signer);
}

OdCertificateObjectPtr OdCryptoServicesWinImpl::signerCertificate(const OdCryptoBytes& signature) {
  dv::crypto::Certificate certificate;
  if (!dv::crypto::signerCertificate(toBytes(signature), certificate)) return OdCertificateObjectPtr();
  return std::make_shared<OdCertificateObjectImpl>(certificate);
}

OdSubjectKeyIdAttribPtr OdCryptoServicesWinImpl::subjectKeyIdAttribute(const OdCryptoBytes& signature) {
  std::vector<dv::crypto::Bytes> values;
  if (!dv::crypto::signedAttribute(toBytes(signature), kSubjectKeyIdOid, values)) return OdSubjectKeyIdAttribPtr();
  return std::make_shared<OdSubjectKeyIdAttribImpl>(kSubjectKeyIdOid, std::move(values));
}

bool OdCryptoServicesWinImpl::initEncryption(const OdCryptoBytes& keyMaterial, OdUInt32, const OdString&,
                                             OdUInt32 algorithm, OdUInt32 keyLength) {
  releaseEncryption();
  if (algorithm != kCalgRc4) return false;
  const OdUInt32 bits = keyLength ? keyLength : 40;
  if (bits % 8 != 0 || bits > 128) return false;
  OdUInt8 digest[16];
  if (!dv::crypto::md5(keyMaterial.getPtr(), keyMaterial.size(), digest)) return false;
  auto key = std::make_shared<OdCryptoBytes>();
  for (OdUInt32 i = 0; i < bits / 8; ++i) key->push_back(digest[i]);
  m_key = key;
  return true;
}

void OdCryptoServicesWinImpl::releaseEncryption() {
  m_key.reset();
}

bool OdCryptoServicesWinImpl::encryptBuffer(OdUInt8* buffer, OdUInt32 length) {
  if (!m_key || (!buffer && length)) return false;
  return dv::crypto::rc4(m_key->getPtr(), m_key->size(), buffer, length);
}

bool OdCryptoServicesWinImpl::decryptBuffer(OdUInt8* buffer, OdUInt32 length) {
  // RC4 decrypts as it encrypts.
  return encryptBuffer(buffer, length);
}
