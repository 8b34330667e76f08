// Signs update installers with Ed25519 (libsodium), the way the program checks them:
//   ravossa-signtool keygen SECRET_KEY_FILE        makes a key pair; prints the public key
//   ravossa-signtool public SECRET_KEY_FILE        prints the public key of a secret key
//   ravossa-signtool sign SECRET_KEY_FILE FILE     writes FILE.sig, the 64-byte detached signature
// The public key, 64 hexadecimal digits, is what the program's InstallerPublicKey setting holds.

#include <sodium.h>
#include <sys/stat.h>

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

int usage()
{
    std::fprintf(stderr, "usage: ravossa-signtool keygen KEY | public KEY | sign KEY FILE\n");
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
    if (cmd == "sign" && argc == 4) {
        Bytes sk;
        Bytes file;
        if (!readSecretKey(keyFile, sk))
            return 1;
        if (!readAll(argv[3], file)) {
            std::fprintf(stderr, "ravossa-signtool: cannot read %s\n", argv[3]);
            return 1;
        }
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, file.data(), file.size(), sk.data());
        const std::string sigFile = std::string(argv[3]) + ".sig";
        if (!writeAll(sigFile, sig, sizeof sig)) {
            std::fprintf(stderr, "ravossa-signtool: cannot write %s\n", sigFile.c_str());
            return 1;
        }
        return 0;
    }
    return usage();
}
