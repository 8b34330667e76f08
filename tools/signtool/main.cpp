// Signs update installers with Ed25519 (libsodium), the way the program checks them:
//   ravossa-signtool keygen SECRET_KEY_FILE                makes a key pair; prints the public key
//   ravossa-signtool public SECRET_KEY_FILE                prints the public key of a secret key
//   ravossa-signtool sign SECRET_KEY_FILE FILE VERSION     writes FILE.manifest and FILE.manifest.sig
// FILE.manifest is three lines, each ended by LF: VERSION (dotted numbers, "2021.1.1.0"), the file's
// name without its folder, and the SHA-256 of its bytes in lower-case hexadecimal. FILE.manifest.sig is
// the 64-byte detached signature of the manifest's bytes. Both go beside the installer on the server.
// The program runs an installer only when the manifest's signature verifies, its version is newer than
// the running one and the bytes hash as the manifest says: a signed older installer stays refused.
// The public key, 64 hexadecimal digits, is what the program's InstallerPublicKey setting holds.

#include <sodium.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

bool readAll(const std::string& path, Bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeAll(const std::string& path, const unsigned char* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

void printPublicKey(const unsigned char* secretKey)
{
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_ed25519_sk_to_pk(pk, secretKey);
    char hex[crypto_sign_PUBLICKEYBYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
    std::printf("%s\n", hex);
}

bool readSecretKey(const std::string& path, Bytes& sk)
{
    if (!readAll(path, sk) || sk.size() != crypto_sign_SECRETKEYBYTES) {
        std::fprintf(stderr, "ravossa-signtool: %s is not a secret key\n", path.c_str());
        return false;
    }
    return true;
}

// Dotted numbers, as the program reads them: 1 to 8 parts of 1 to 18 digits, "2021.1.1.0".
bool isVersion(const std::string& v)
{
    size_t parts = 1;
    size_t digits = 0;
    for (const char c : v) {
        if (c == '.') {
            if (digits == 0 || ++parts > 8)
                return false;
            digits = 0;
        } else if (!std::isdigit(static_cast<unsigned char>(c)) || ++digits > 18) {
            return false;
        }
    }
    return digits > 0;
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string manifestOf(const std::string& version, const std::string& name, const Bytes& file)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, file.data(), file.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return version + "\n" + name + "\n" + hex + "\n";
}

int usage()
{
    std::fprintf(stderr, "usage: ravossa-signtool keygen KEY | public KEY | sign KEY FILE VERSION\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || sodium_init() < 0)
        return usage();
    const std::string cmd = argv[1];
    const std::string keyFile = argv[2];
    if (cmd == "keygen" && argc == 3) {
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        unsigned char sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        const mode_t old = umask(077);   // the secret key is its owner's alone
        const bool ok = writeAll(keyFile, sk, sizeof sk);
        umask(old);
        sodium_memzero(sk, sizeof sk);
        if (!ok) {
            std::fprintf(stderr, "ravossa-signtool: cannot write %s\n", keyFile.c_str());
            return 1;
        }
        Bytes again;
        if (!readSecretKey(keyFile, again))
            return 1;
        printPublicKey(again.data());
        return 0;
    }
    if (cmd == "public" && argc == 3) {
        Bytes sk;
        if (!readSecretKey(keyFile, sk))
            return 1;
        printPublicKey(sk.data());
        return 0;
    }
    if (cmd == "sign" && argc == 5) {
        Bytes sk;
        Bytes file;
        const std::string path = argv[3];
        const std::string version = argv[4];
        if (!isVersion(version)) {
            std::fprintf(stderr, "ravossa-signtool: %s is not a version of dotted numbers\n", version.c_str());
            return 2;
        }
        if (!readSecretKey(keyFile, sk))
            return 1;
        if (!readAll(path, file)) {
            std::fprintf(stderr, "ravossa-signtool: cannot read %s\n", path.c_str());
            return 1;
        }
        const std::string manifest = manifestOf(version, baseName(path), file);
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size(),
                             sk.data());
        sodium_memzero(sk.data(), sk.size());
        const std::string manifestFile = path + ".manifest";
        const std::string sigFile = manifestFile + ".sig";
        if (!writeAll(manifestFile, reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size()) ||
            !writeAll(sigFile, sig, sizeof sig)) {
            std::fprintf(stderr, "ravossa-signtool: cannot write %s and %s\n", manifestFile.c_str(), sigFile.c_str());
            return 1;
        }
        return 0;
    }
    return usage();
}
