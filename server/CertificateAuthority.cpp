/*
 * Keeps a small development CA and one server certificate in a directory, making with OpenSSL
 * whatever cannot be reused. The constructor does the work in one pass: it reads the CA pair,
 * judges it by key match and remaining life, replaces it when needed, then does the same for the
 * server pair, which must also carry the CA's signature. Issue turns a profile and its keys into a
 * signed certificate. A missing or unparsable file merely leads to a new pair, while a failure to
 * make one throws.
 */
#include "server/CertificateAuthority.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/OpenSsl.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Torvane::DevServer {
namespace {

// Validity is judged by the peers' OpenSSL against the wall clock, so it is set from the wall
// clock too, not from the server's (possibly virtual) clock.
constexpr long kCaDays = 3650;
constexpr long kServerDays = 397;
// A certificate with less than this left is replaced at start.
constexpr long kRenewDays = 30;
// notBefore is set this far back, so a peer whose clock runs up to an hour slow still takes a
// fresh certificate as valid.
constexpr long kClockSkewSeconds = 3600;

using Engine::OpenSsl::Owned;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(Engine::OpenSsl::ErrorText("cannot " + what));
}

// What a certificate says of itself besides its key.
struct Profile {
    const char* commonName;
    long days;
    std::vector<std::pair<int, const char*>> extensions;  // in order: the key identifier before its use
};

// pathlen:0 lets this CA sign end certificates but no further CA below it.
const Profile kCaProfile{
    "Torvane Development CA",
    kCaDays,
    {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
     {NID_key_usage, "critical,keyCertSign,cRLSign"},
     {NID_subject_key_identifier, "hash"},
     {NID_authority_key_identifier, "keyid:always"},
     // Clients trust this CA beside the system's: whoever got hold of its key could still only
     // speak for this machine.
     {NID_name_constraints, "critical,permitted;IP:127.0.0.1/255.255.255.255,permitted;DNS:localhost"}},
};

// Clients compare the address they dialled with the subject alternative names, so both ways to
// reach the server are listed; each must also fall inside the CA's permitted names, or
// verification fails.
const Profile kServerProfile{
    "localhost",
    kServerDays,
    {{NID_basic_constraints, "critical,CA:FALSE"},
     {NID_key_usage, "critical,digitalSignature"},
     {NID_ext_key_usage, "serverAuth"},
     {NID_subject_key_identifier, "hash"},
     {NID_authority_key_identifier, "keyid:always"},
     {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"}},
};

Owned<EVP_PKEY> MakeKey() {
    Owned<EVP_PKEY> key(EVP_EC_gen("P-256"));
    if (!key) {
        Fail("make a P-256 key");
    }
    return key;
}

template <class T, class Write>
std::string Pem(T* object, Write write, const char* what) {
    Owned<BIO> memory(BIO_new(BIO_s_mem()));
    if (!memory || write(memory.get(), object) != 1) {
        Fail(std::string("write the ") + what);
    }
    // The data belongs to the BIO and has no terminating zero, so the text is copied by length
    // before `memory` frees it.
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &data);
    return {data, static_cast<std::size_t>(length)};
}

std::string PemOfKey(EVP_PKEY* key) {
    return Pem(
        key,
        [](BIO* bio, EVP_PKEY* k) { return PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr); },
        "private key");
}

std::string PemOfCertificate(X509* certificate) { return Pem(certificate, PEM_write_bio_X509, "certificate"); }

// Nothing when the file is missing or holds no such PEM block.
template <class T, class Read>
Owned<T> ReadPem(const std::filesystem::path& file, Read read) {
    const auto contents = Engine::AtomicFile::Read(file);
    if (!contents) {
        return nullptr;
    }
    Owned<BIO> memory(BIO_new_mem_buf(contents->data(), static_cast<int>(contents->size())));
    Owned<T> object(memory ? read(memory.get(), nullptr, nullptr, nullptr) : nullptr);
    // A failed parse leaves entries in OpenSSL's per-thread error queue, which a later, unrelated
    // failure would otherwise report as its own.
    ERR_clear_error();
    return object;
}

Owned<EVP_PKEY> ReadKey(const std::filesystem::path& file) { return ReadPem<EVP_PKEY>(file, PEM_read_bio_PrivateKey); }
Owned<X509> ReadCertificate(const std::filesystem::path& file) { return ReadPem<X509>(file, PEM_read_bio_X509); }

// 159 bits with the top one set fill exactly 20 bytes and leave the sign bit clear, so the serial
// is positive, never zero, and within the 20 octets RFC 5280 allows.
void SetRandomSerial(X509* certificate) {
    Owned<BIGNUM> serial(BN_new());
    if (!serial || BN_rand(serial.get(), 159, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) != 1 ||
        BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)) == nullptr) {
        Fail("make a certificate serial number");
    }
}

// `issuer` null: self-signed with `key`.
Owned<X509> Issue(const Profile& profile, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey) {
    Owned<X509> certificate(X509_new());
    if (!certificate || X509_set_version(certificate.get(), X509_VERSION_3) != 1) {
        Fail("create a certificate");
    }
    SetRandomSerial(certificate.get());
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kClockSkewSeconds);
    X509_time_adj_ex(X509_getm_notAfter(certificate.get()), static_cast<int>(profile.days), 0, nullptr);
    // The public key goes in before the extensions, since the "hash" subject key identifier is
    // computed from it.
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    const auto addEntry = [subject](const char* field, const char* value) {
        return X509_NAME_add_entry_by_txt(subject, field, MBSTRING_ASC, reinterpret_cast<const unsigned char*>(value),
                                          -1, -1, 0) == 1;
    };
    if (!addEntry("O", "Torvane development server") || !addEntry("CN", profile.commonName)) {
        Fail("name a certificate");
    }
    // A self-signed certificate is its own signer: its subject, filled in just above, becomes its
    // issuer name, and its own subject key identifier is what the authority key identifier refers
    // to.
    X509* signer = issuer != nullptr ? issuer : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    for (const auto& [nid, value] : profile.extensions) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, signer, certificate.get(), nullptr, nullptr, 0);
        Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
        if (!extension || X509_add_ext(certificate.get(), extension.get(), -1) != 1) {
            Fail(std::string("add the certificate extension ") + OBJ_nid2sn(nid) + " = " + value);
        }
    }
    // Signing comes last because the signature covers the fields set above; X509_sign returns the
    // signature's length, so zero or less is failure.
    if (X509_sign(certificate.get(), issuerKey, EVP_sha256()) <= 0) {
        Fail(std::string("sign the certificate for ") + profile.commonName);
    }
    return certificate;
}

// Measured from now, since ASN1_TIME_diff takes a null start as the current time. With `days` 30,
// exactly 30 days left passes, and 29 days 86399 seconds fails. A start still in the future or an
// unreadable date fails too: X509_cmp_current_time gives 1 or 0 for those.
bool LastsAtLeast(const X509* certificate, long days) {
    int leftDays = 0;
    int leftSeconds = 0;
    if (X509_cmp_current_time(X509_get0_notBefore(certificate)) >= 0 ||
        ASN1_TIME_diff(&leftDays, &leftSeconds, nullptr, X509_get0_notAfter(certificate)) != 1) {
        return false;
    }
    return leftDays > days || (leftDays == days && leftSeconds >= 0);
}

bool Matches(X509* certificate, EVP_PKEY* key) {
    const bool matches = X509_check_private_key(certificate, key) == 1;
    ERR_clear_error();
    return matches;
}

// Checks the signature alone, not dates or names; the constructor asks LastsAtLeast about the
// dates.
bool SignedBy(X509* certificate, X509* ca) {
    const bool signedByCa = X509_verify(certificate, X509_get0_pubkey(ca)) == 1;
    ERR_clear_error();
    return signedByCa;
}

}  // namespace

CertificateAuthority::CertificateAuthority(const std::filesystem::path& directory)
    : _caFile(directory / "ca.pem"),
      _caKeyFile(directory / "ca-key.pem"),
      _certificateFile(directory / "server.pem"),
      _privateKeyFile(directory / "server-key.pem") {
    using Engine::AtomicFile;
    AtomicFile::MakePrivateDirectory(directory);

    // The server certificate must expire before the CA that vouches for it.
    auto caKey = ReadKey(_caKeyFile);
    auto ca = ReadCertificate(_caFile);
    // 427 days are asked of the CA, so a server certificate of 397 days issued under it today ends
    // at least 30 days before it does.
    const bool caUsable =
        ca && caKey && Matches(ca.get(), caKey.get()) && LastsAtLeast(ca.get(), kServerDays + kRenewDays);
    if (!caUsable) {
        caKey = MakeKey();
        ca = Issue(kCaProfile, caKey.get(), nullptr, caKey.get());
        // Key first: a pair cut short by a crash does not match and is made again.
        AtomicFile::Write(_caKeyFile, PemOfKey(caKey.get()));
        AtomicFile::Write(_caFile, PemOfCertificate(ca.get()));
        Engine::Log::Info("devserver made a new certificate authority: " + _caFile.string());
    }

    auto key = ReadKey(_privateKeyFile);
    auto certificate = ReadCertificate(_certificateFile);
    // `caUsable` keeps its value from before the CA was remade, so a new CA brings a new server
    // certificate too, even if the old one is still in date.
    const bool certificateUsable = caUsable && certificate && key && Matches(certificate.get(), key.get()) &&
                                   SignedBy(certificate.get(), ca.get()) && LastsAtLeast(certificate.get(), kRenewDays);
    if (!certificateUsable) {
        key = MakeKey();
        certificate = Issue(kServerProfile, key.get(), ca.get(), caKey.get());
        AtomicFile::Write(_privateKeyFile, PemOfKey(key.get()));
        AtomicFile::Write(_certificateFile, PemOfCertificate(certificate.get()));
        Engine::Log::Info("devserver made a new server certificate for 127.0.0.1 and localhost: " +
                          _certificateFile.string());
    }
}

}  // namespace Torvane::DevServer
