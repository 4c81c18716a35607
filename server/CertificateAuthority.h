#pragma once

#include <filesystem>

namespace Torvane::DevServer {

// The server's own certificate authority, kept in a directory: a CA, and a certificate for
// 127.0.0.1 and localhost signed by it. Clients trust the CA file (the client's "ca_file"
// setting); nothing anywhere switches verification off.
class CertificateAuthority {
public:
    // Makes what is missing, unreadable, mismatched or about to expire, and reuses the rest.
    // Private keys are readable by their owner only. Throws std::runtime_error on failure.
    explicit CertificateAuthority(const std::filesystem::path& directory);

    const std::filesystem::path& CaFile() const { return _caFile; }
    const std::filesystem::path& CertificateFile() const { return _certificateFile; }
    const std::filesystem::path& PrivateKeyFile() const { return _privateKeyFile; }

private:
    std::filesystem::path _caFile;
    std::filesystem::path _caKeyFile;
    std::filesystem::path _certificateFile;
    std::filesystem::path _privateKeyFile;
};

}  // namespace Torvane::DevServer
