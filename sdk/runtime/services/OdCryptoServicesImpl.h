// The SDK's crypto service: password-derived RC4 encryption of buffers (MD5
// of the password as key material), and the certificate, attribute and
// detached-signature operations of drawing signatures. The personal
// certificate store is empty here, so listing finds nothing, nothing can be
// signed, and verification reports a certificate chain that is not valid.
#pragma once

#include <memory>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/rx/RxRootClasses.h"

typedef OdArray<OdUInt8> OdCryptoBytes;

struct OdCertificateDescriptor {
  OdString m_CertSubject;
  OdString m_CertIssuer;
  OdString m_CertSerialNum;
  OdString m_ValidFrom;
  OdString m_ValidTo;
};

class OdCertificateObject {
public:
  virtual ~OdCertificateObject() = default;
  virtual void description(OdCertificateDescriptor& descriptor) const = 0;
  virtual bool isValid() const = 0;
};
typedef std::shared_ptr<OdCertificateObject> OdCertificateObjectPtr;

class OdSubjectKeyIdAttrib {
public:
  virtual ~OdSubjectKeyIdAttrib() = default;
  // The decoded key identifier; unchanged when decoding fails.
  virtual void keyIdentifier(OdCryptoBytes& keyId) const = 0;
};
typedef std::shared_ptr<OdSubjectKeyIdAttrib> OdSubjectKeyIdAttribPtr;

class OdCryptSignMessagePara {
public:
  virtual ~OdCryptSignMessagePara() = default;
};
typedef std::shared_ptr<OdCryptSignMessagePara> OdCryptSignMessageParaPtr;

class OdCryptoServicesWinImpl : public OdCryptoServices {
public:
  DV_RX_DECLARE_CLASS(OdCryptoServicesWinImpl);

  // Verification results.
  enum { kSigValid = 0, kSigInvalid = 2, kCertificateChainInvalid = 3, kBadAlgorithm = 4, kInternalError = 8 };
  // Algorithm identifier of RC4, the one cipher offered.
  static constexpr OdUInt32 kCalgRc4 = 0x6801;

  virtual unsigned int listSigningCertificates(OdArray<OdCertificateDescriptor>& certificates);
  virtual OdCertificateObjectPtr findCertificate(const OdCertificateDescriptor& descriptor);
  virtual OdSubjectKeyIdAttribPtr createSubjectKeyIdAttribute(const OdCryptoBytes& keyId);
  virtual OdCryptSignMessageParaPtr createSignMessageParameters(const OdCertificateObjectPtr& certificate,
                                                                const OdSubjectKeyIdAttribPtr& attribute);
  virtual bool signDetached(const OdCryptSignMessageParaPtr& parameters, const OdArray<OdCryptoBytes>& blocks,
                            OdCryptoBytes& signature);
  virtual void verifyDetached(const OdArray<OdCryptoBytes>& blocks, const OdCryptoBytes& signature,
                              OdCertificateObjectPtr& certificate, int& result);
  virtual OdCertificateObjectPtr signerCertificate(const OdCryptoBytes& signature);
  virtual OdSubjectKeyIdAttribPtr subjectKeyIdAttribute(const OdCryptoBytes& signature);
  // Key = the first keyLength/8 bytes of the MD5 of the key material (40 bits
  // when 0, at most 128); false for another algorithm.
  virtual bool initEncryption(const OdCryptoBytes& keyMaterial, OdUInt32 providerType, const OdString& providerName,
                              OdUInt32 algorithm, OdUInt32 keyLength);
  virtual void releaseEncryption();
  // In place, each call from a fresh key state; false without an encryption
  // context.
  virtual bool encryptBuffer(OdUInt8* buffer, OdUInt32 length);
  virtual bool decryptBuffer(OdUInt8* buffer, OdUInt32 length);

  bool hasEncryption() const { return m_key != nullptr; }

private:
  std::shared_ptr<OdCryptoBytes> m_key;
};
typedef OdSmartPtr<OdCryptoServicesWinImpl> OdCryptoServicesWinImplPtr;
