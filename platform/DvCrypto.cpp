#include "platform/DvCrypto.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <mutex>

namespace dv {
namespace crypto {
namespace {
// A library context of our own with the default and legacy providers, so
// that RC4 is available without changing the process-wide defaults.
struct LegacyContext {
  OSSL_LIB_CTX* context = nullptr;
  OSSL_PROVIDER* defaultProvider = nullptr;
  OSSL_PROVIDER* legacyProvider = nullptr;

  LegacyContext() {
    context = OSSL_LIB_CTX_new();
    if (context) {
      defaultProvider = OSSL_PROVIDER_load(context, "default");
      legacyProvider = OSSL_PROVIDER_load(context, "legacy");
    }
  }
  ~LegacyContext() {
    if (legacyProvider) OSSL_PROVIDER_unload(legacyProvider);
    if (defaultProvider) OSSL_PROVIDER_unload(defaultProvider);
    OSSL_LIB_CTX_free(context);
  }
};

LegacyContext& legacy() {
  static LegacyContext instance;
  return instance;
}

std::string nameText(const X509_NAME* name) {
  if (!name) return std::string();
  int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (index < 0) index = X509_NAME_entry_count(name) > 0 ? 0 : -1;
  if (index < 0) return std::string();
  const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
  unsigned char* utf8 = nullptr;
  const int length = ASN1_STRING_to_UTF8(&utf8, data);
  if (length < 0) return std::string();
  std::string text(reinterpret_cast<char*>(utf8), size_t(length));
  OPENSSL_free(utf8);
  return text;
}

time_t asnTime(const ASN1_TIME* time) {
  struct tm parts = {};
  if (!time || ASN1_TIME_to_tm(time, &parts) != 1) return 0;
  return timegm(&parts);
}

bool describe(X509* x509, Certificate& certificate) {
  if (!x509) return false;
  certificate.subject = nameText(X509_get_subject_name(x509));
  certificate.issuer = nameText(X509_get_issuer_name(x509));
  certificate.serialHex.clear();
  if (const ASN1_INTEGER* serial = X509_get0_serialNumber(x509)) {
    static const char kHex[] = "0123456789abcdef";
    const unsigned char* bytes = ASN1_STRING_get0_data(serial);
    for (int i = 0; i < ASN1_STRING_length(serial); ++i) {
      certificate.serialHex.push_back(kHex[bytes[i] >> 4]);
      certificate.serialHex.push_back(kHex[bytes[i] & 15]);
    }
  }
  certificate.notBefore = asnTime(X509_get0_notBefore(x509));
  certificate.notAfter = asnTime(X509_get0_notAfter(x509));
  unsigned char* der = nullptr;
  const int length = i2d_X509(x509, &der);
  if (length > 0) {
    certificate.der.assign(der, der + length);
    OPENSSL_free(der);
  }
  return true;
}

struct Pkcs7Deleter {
  void operator()(PKCS7* p) const { PKCS7_free(p); }
};
typedef std::unique_ptr<PKCS7, Pkcs7Deleter> Pkcs7Ptr;

Pkcs7Ptr parseSignature(const Bytes& signature) {
  if (signature.empty() || signature.size() > size_t(INT32_MAX)) return Pkcs7Ptr();
  const unsigned char* p = signature.data();
  Pkcs7Ptr message(d2i_PKCS7(nullptr, &p, long(signature.size())));
  if (message && !PKCS7_type_is_signed(message.get())) message.reset();
  return message;
}
}  // namespace

bool md5(const uint8_t* data, size_t size, uint8_t digest[16]) {
  unsigned int length = 0;
  return EVP_Digest(data, size, digest, &length, EVP_md5(), nullptr) == 1 && length == 16;
}

bool rc4(const uint8_t* key, size_t keySize, uint8_t* buffer, size_t size) {
  if (!key || keySize == 0 || keySize > 256 || size > size_t(INT32_MAX)) return false;
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(legacy().context, "RC4", nullptr);
  if (!cipher) return false;
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  bool ok = context && EVP_EncryptInit_ex2(context, cipher, nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_set_key_length(context, int(keySize)) == 1 &&
            EVP_EncryptInit_ex2(context, nullptr, key, nullptr, nullptr) == 1;
  int written = 0;
  if (ok && size) ok = EVP_EncryptUpdate(context, buffer, &written, buffer, int(size)) == 1 && size_t(written) == size;
  EVP_CIPHER_CTX_free(context);
  EVP_CIPHER_free(cipher);
  return ok;
}

bool encodeOctetString(const uint8_t* data, size_t size, Bytes& encoded) {
  if (size > size_t(INT32_MAX)) return false;
  ASN1_OCTET_STRING* octets = ASN1_OCTET_STRING_new();
  if (!octets) return false;
  unsigned char* der = nullptr;
  int length = -1;
  if (ASN1_OCTET_STRING_set(octets, data, int(size)) == 1) length = i2d_ASN1_OCTET_STRING(octets, &der);
  ASN1_OCTET_STRING_free(octets);
  if (length < 0) return false;
  encoded.assign(der, der + length);
  OPENSSL_free(der);
  return true;
}

bool decodeOctetString(const uint8_t* data, size_t size, Bytes& decoded) {
  if (!data || size == 0 || size > size_t(INT32_MAX)) return false;
  const unsigned char* p = data;
  ASN1_OCTET_STRING* octets = d2i_ASN1_OCTET_STRING(nullptr, &p, long(size));
  if (!octets) return false;
  const unsigned char* bytes = ASN1_STRING_get0_data(octets);
  decoded.assign(bytes, bytes + ASN1_STRING_length(octets));
  ASN1_OCTET_STRING_free(octets);
  return true;
}

size_t personalStoreCount() {
  return 0;
}

bool certificateChainValid(const Certificate&) {
  // No trusted roots exist here.
  return false;
}

int verifyDetached(const std::vector<Bytes>& blocks, const Bytes& signature, Certificate* signer) {
  Pkcs7Ptr message = parseSignature(signature);
  if (!message) return 8;
  Bytes data;
  for (const Bytes& block : blocks) data.insert(data.end(), block.begin(), block.end());
  BIO* content = BIO_new_mem_buf(data.empty() ? "" : reinterpret_cast<const char*>(data.data()), int(data.size()));
  X509_STORE* store = X509_STORE_new();
  int result = 8;
  if (content && store) {
    const int verified =
        PKCS7_verify(message.get(), nullptr, store, content, nullptr, PKCS7_NOVERIFY | PKCS7_BINARY | PKCS7_DETACHED);
    STACK_OF(X509)* signers = PKCS7_get0_signers(message.get(), nullptr, 0);
    Certificate found;
    const bool haveSigner = signers && sk_X509_num(signers) > 0 && describe(sk_X509_value(signers, 0), found);
    sk_X509_free(signers);
    if (verified == 1 && haveSigner) {
      result = certificateChainValid(found) ? 0 : 3;
      if (signer) *signer = found;
    } else if (haveSigner) {
      result = 2;
    }
  }
  X509_STORE_free(store);
  BIO_free(content);
  return result;
}

bool signerCertificate(const Bytes& signature, Certificate& certificate) {
  Pkcs7Ptr message = parseSignature(signature);
  if (!message) return false;
  STACK_OF(X509)* certificates = message->d.sign ? message->d.sign->cert : nullptr;
  if (!certificates || sk_X509_num(certificates) == 0) return false;
  return describe(sk_X509_value(certificates, 0), certificate);
}

bool signedAttribute(const Bytes& signature, const char* oid, std::vector<Bytes>& values) {
  Pkcs7Ptr message = parseSignature(signature);
  if (!message) return false;
  STACK_OF(PKCS7_SIGNER_INFO)* infos = PKCS7_get_signer_info(message.get());
  if (!infos || sk_PKCS7_SIGNER_INFO_num(infos) == 0) return false;
  PKCS7_SIGNER_INFO* info = sk_PKCS7_SIGNER_INFO_value(infos, 0);
  STACK_OF(X509_ATTRIBUTE)* attributes = info ? info->auth_attr : nullptr;
  ASN1_OBJECT* wanted = OBJ_txt2obj(oid, 1);
  if (!wanted) return false;
  bool found = false;
  for (int i = 0; attributes && i < sk_X509_ATTRIBUTE_num(attributes) && !found; ++i) {
    X509_ATTRIBUTE* attribute = sk_X509_ATTRIBUTE_value(attributes, i);
    if (OBJ_cmp(X509_ATTRIBUTE_get0_object(attribute), wanted) != 0) continue;
    found = true;
    values.clear();
    for (int k = 0; k < X509_ATTRIBUTE_count(attribute); ++k) {
      ASN1_TYPE* value = X509_ATTRIBUTE_get0_type(attribute, k);
      unsigned char* der = nullptr;
      const int length = i2d_ASN1_TYPE(value, &der);
      if (length > 0) {
        values.emplace_back(der, der + length);
        OPENSSL_free(der);
      }
    }
  }
  ASN1_OBJECT_free(wanted);
  return found;
}
}  // namespace crypto
}  // namespace dv
