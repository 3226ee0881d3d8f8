// Cryptographic services of the host system, in the form the SDK's crypto
// service needs them: MD5 hashing, RC4 encryption (through OpenSSL's legacy
// provider), the DER octet-string form of a key identifier, and reading of
// detached PKCS #7 signatures. There is no personal certificate store here:
// it is empty and says so, so nothing can be signed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace dv {
namespace crypto {
typedef std::vector<uint8_t> Bytes;

bool md5(const uint8_t* data, size_t size, uint8_t digest[16]);

// RC4 over the buffer in place, from a fresh key state.
bool rc4(const uint8_t* key, size_t keySize, uint8_t* buffer, size_t size);

// DER OCTET STRING of the bytes, and back.
bool encodeOctetString(const uint8_t* data, size_t size, Bytes& encoded);
bool decodeOctetString(const uint8_t* data, size_t size, Bytes& decoded);

// A certificate as the SDK describes it.
struct Certificate {
  std::string subject;  // simple display name (common name, else the first name entry)
  std::string issuer;
  std::string serialHex;  // lower-case, most significant byte first
  time_t notBefore = 0;
  time_t notAfter = 0;
  Bytes der;
};

// The personal certificate store: always empty here.
size_t personalStoreCount();

// Checks a certificate's chain against the (empty) trust store: false for
// every certificate here, since no chain can be built.
bool certificateChainValid(const Certificate& certificate);

// Verifies a detached signature over the blocks in order. Returns 0 for a
// valid signature whose signer certificate has a valid chain, 3 when only the
// chain is not valid, 2 for a bad signature, 8 for anything else (a text
// that is no signature, for instance). The signer is filled when found.
int verifyDetached(const std::vector<Bytes>& blocks, const Bytes& signature, Certificate* signer);

// The first certificate the signature carries.
bool signerCertificate(const Bytes& signature, Certificate& certificate);

// The values of the first signed attribute of signer 0 whose identifier is
// oid ("2.5.29.14"), each as DER.
bool signedAttribute(const Bytes& signature, const char* oid, std::vector<Bytes>& values);
}  // namespace crypto
}  // namespace dv
