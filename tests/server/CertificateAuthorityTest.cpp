/*
 * Runs the certificate authority on temporary directories and judges the files it leaves there,
 * with OpenSSL as the independent check. One test looks at a first start: which hosts the server
 * certificate holds for and who may read the keys. The other starts it repeatedly on one
 * directory, damaging a file between starts, and compares file contents to see what was kept and
 * what was made again.
 */
#include "server/CertificateAuthority.h"

#include "engine/core/AtomicFile.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <map>

namespace Torvane::DevServer {
namespace {

namespace fs = std::filesystem;
using Engine::AtomicFile;

// Gives null when the file cannot be opened or holds no PEM certificate. The caller owns the
// result and frees it with X509_free.
X509* ReadCertificate(const fs::path& file) {
    FILE* in = std::fopen(file.c_str(), "r");
    X509* certificate = in != nullptr ? PEM_read_X509(in, nullptr, nullptr, nullptr) : nullptr;
    if (in != nullptr) {
        std::fclose(in);
    }
    return certificate;
}

EVP_PKEY* ReadKey(const fs::path& file) {
    FILE* in = std::fopen(file.c_str(), "r");
    EVP_PKEY* key = in != nullptr ? PEM_read_PrivateKey(in, nullptr, nullptr, nullptr) : nullptr;
    if (in != nullptr) {
        std::fclose(in);
    }
    return key;
}

// How OpenSSL judges the server certificate for `host` (a name or an IP address) with only the CA
// trusted: X509_V_OK or the reason it refuses.
int Verify(const CertificateAuthority& authority, const std::string& host) {
    X509* ca = ReadCertificate(authority.CaFile());
    X509* server = ReadCertificate(authority.CertificateFile());
    X509_STORE* store = X509_STORE_new();
    // The store takes its own reference to the CA certificate, so `ca` still has to be freed
    // below.
    X509_STORE_add_cert(store, ca);
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    X509_STORE_CTX_init(context, store, server, nullptr);
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context);
    X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER);
    if (host.find_first_not_of("0123456789.") == std::string::npos) {
        X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str());
    } else {
        X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), 0);
    }
    // The reason is read while the context still exists. The context is then freed first, because
    // it uses the store and the server certificate without owning them.
    const int result = X509_verify_cert(context) == 1 ? X509_V_OK : X509_STORE_CTX_get_error(context);
    X509_STORE_CTX_free(context);
    X509_STORE_free(store);
    X509_free(server);
    X509_free(ca);
    return result;
}

// A missing file counts as empty text, so two snapshots can be compared even when a file is gone.
std::map<std::string, std::string> Contents(const fs::path& directory) {
    std::map<std::string, std::string> contents;
    for (const char* name : {"ca.pem", "ca-key.pem", "server.pem", "server-key.pem"}) {
        contents[name] = AtomicFile::Read(directory / name).value_or("");
    }
    return contents;
}

TEST(CertificateAuthorityTest, MakesACertificateFor127001AndLocalhostSignedByItsCa) {
    Testing::TemporaryDirectory directory;

    const CertificateAuthority authority(directory / "data");

    EXPECT_EQ(authority.CaFile(), directory / "data" / "ca.pem");
    EXPECT_EQ(Verify(authority, "127.0.0.1"), X509_V_OK);
    EXPECT_EQ(Verify(authority, "localhost"), X509_V_OK);
    EXPECT_EQ(Verify(authority, "example.com"), X509_V_ERR_HOSTNAME_MISMATCH);
    EXPECT_EQ(Verify(authority, "10.0.0.1"), X509_V_ERR_IP_ADDRESS_MISMATCH);
    for (const char* key : {"ca-key.pem", "server-key.pem"}) {
        // The mask leaves just the permission bits for owner, group and others; they must be
        // exactly 0600.
        EXPECT_EQ(fs::status(directory / "data" / key).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << key;
    }
}

TEST(CertificateAuthorityTest, ReusesWhatHoldsAndRemakesWhatIsBrokenOrExpiring) {
    Testing::TemporaryDirectory directory;
    const CertificateAuthority first(directory.Path());
    const auto made = Contents(directory.Path());

    const CertificateAuthority again(directory.Path());
    // Equal contents in all four files show that a second start on intact files writes nothing
    // new.
    EXPECT_EQ(Contents(directory.Path()), made);

    AtomicFile::Write(directory / "server.pem", "not a certificate");
    CertificateAuthority repaired(directory.Path());
    auto now = Contents(directory.Path());
    // Only the server certificate was broken, so the CA must survive: clients that already trust
    // ca.pem then accept the repaired certificate too.
    EXPECT_EQ(now["ca.pem"], made.at("ca.pem"));
    EXPECT_NE(now["server.pem"], made.at("server.pem"));
    EXPECT_EQ(Verify(repaired, "127.0.0.1"), X509_V_OK);

    // A certificate with ten days left is renewed at start.
    X509* expiring = ReadCertificate(directory / "server.pem");
    EVP_PKEY* caKey = ReadKey(directory / "ca-key.pem");
    // A null base time means now, so the certificate ends ten days from today, whatever its end
    // was before.
    X509_time_adj_ex(X509_getm_notAfter(expiring), 10, 0, nullptr);
    // Changing the end date invalidates the signature. Signing again with the CA's key leaves the
    // short remaining time as the only reason to renew.
    X509_sign(expiring, caKey, EVP_sha256());
    FILE* out = std::fopen((directory / "server.pem").c_str(), "w");
    PEM_write_X509(out, expiring);
    std::fclose(out);
    X509_free(expiring);
    EVP_PKEY_free(caKey);
    // Taken after the ten-day certificate is written, so the comparison below shows that this very
    // certificate was replaced.
    const auto beforeRenewal = Contents(directory.Path());
    CertificateAuthority renewed(directory.Path());
    EXPECT_NE(Contents(directory.Path())["server.pem"], beforeRenewal.at("server.pem"));
    EXPECT_EQ(Contents(directory.Path())["ca.pem"], made.at("ca.pem"));

    // Without its key the CA cannot sign: everything is made again.
    fs::remove(directory / "ca-key.pem");
    CertificateAuthority remade(directory.Path());
    now = Contents(directory.Path());
    EXPECT_NE(now["ca.pem"], made.at("ca.pem"));
    // The new server certificate must be signed by the new CA; one left over from the old CA would
    // fail here.
    EXPECT_EQ(Verify(remade, "localhost"), X509_V_OK);
}

}  // namespace
}  // namespace Torvane::DevServer
