/*
 * Windows data protection, Base64 and a few BCrypt calls are carried out here with OpenSSL.
 * Protected data is sealed with AES-256-GCM under a random key kept in a file in the user's
 * configuration folder and made when first needed. CryptProtectData and CryptUnprotectData both
 * fetch that key, pass it through bSeal and wipe their copy afterwards. The Base64 pair shares one
 * alphabet, and the BCrypt calls share one static handle; neither uses the key file.
 */
#include "platform/win32/WinCrypt.h"
#include "platform/win32/WinPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/win32/WinError.h"
#include "platform/win32/WinMisc.h"

namespace
{
// These sizes and the magic fix the layout of a protected blob: 4 bytes of magic, 12 of nonce, the
// ciphertext, 16 of tag. Ten bytes of input make a blob of 42. Changing any of them makes existing
// blobs unreadable.
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr char kMagic[4] = {'K', 'V', 'P', '1'};
// The one algorithm handle this layer hands out.
int g_sha256Hmac = 0;

std::string strKeyFile()
{
    return KvHostConfigFolder() + "/protect.key";
}

bool bReadKey(int fd, unsigned char* pKey)
{
    // The checks are made on the open descriptor, so they concern the very file that is read. A
    // key owned by another user, open in any way to group or others, or not exactly 32 bytes long
    // is refused.
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 ||
        st.st_size != (off_t)kKeySize)
        return false;
    size_t nRead = 0;
    while (nRead < kKeySize)
    {
        // A read may return fewer bytes than asked; an end of file or an error before the full key
        // fails.
        const ssize_t n = read(fd, pKey + nRead, kKeySize - nRead);
        if (n <= 0)
            return false;
        nRead += (size_t)n;
    }
    return true;
}

// The user's key, made on first use. Another process may make it at the
// same moment: whoever loses the race reads the winner's key.
bool bUserKey(unsigned char* pKey)
{
    const std::string strFile = strKeyFile();
    std::error_code ec;
    // An error here is left to the open calls below, which fail if the folder is missing.
    std::filesystem::create_directories(std::filesystem::path(strFile).parent_path(), ec);
    // The first pass may find no key and make one; the second reads it back. Winner and loser of
    // the race thus both take the key from the final file.
    for (int nTry = 0; nTry < 2; ++nTry)
    {
        int fd = open(strFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // A key file that opens but fails the checks ends the attempt. It is not replaced, because
        // a new key would make everything sealed under the old one unreadable.
        if (fd >= 0)
        {
            const bool bOk = bReadKey(fd, pKey);
            close(fd);
            return bOk;
        }
        // The key is written under a name carrying the process id and gets its final name only
        // when complete, so no other process can read half a key.
        const std::string strTemp = strFile + ".new" + std::to_string(getpid());
        fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return false;
        unsigned char key[kKeySize];
        // fsync comes before link, so the final name is not given to data that has yet to reach
        // the disk.
        bool bOk = RAND_bytes(key, (int)kKeySize) == 1 && write(fd, key, kKeySize) == (ssize_t)kKeySize &&
                   fsync(fd) == 0;
        close(fd);
        // link() fails when the key already exists: the other one wins.
        if (bOk)
            bOk = link(strTemp.c_str(), strFile.c_str()) == 0 || errno == EEXIST;
        // The temporary name goes in either case; after a successful link the file lives on under
        // its final name.
        unlink(strTemp.c_str());
        OPENSSL_cleanse(key, sizeof(key));
        if (!bOk)
            return false;
    }
    // Reached when the key file still cannot be opened on the second pass, for instance because
    // its name is a symbolic link, which O_NOFOLLOW refuses.
    return false;
}

// Runs AES-256-GCM in either direction. pTag is written when encrypting and read when decrypting.
// pOut needs room for nIn bytes, as the ciphertext is as long as the plain text.
bool bSeal(bool bEncrypt, const unsigned char* pKey, const unsigned char* pNonce, const DATA_BLOB* pEntropy,
           const BYTE* pIn, size_t nIn, BYTE* pOut, unsigned char* pTag)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr)
        return false;
    int n = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce loaded.
    bool bOk = EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, bEncrypt ? 1 : 0) == 1 &&
               EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, (int)kNonceSize, nullptr) == 1 &&
               EVP_CipherInit_ex(ctx, nullptr, nullptr, pKey, pNonce, bEncrypt ? 1 : 0) == 1;
    // A null output pointer feeds the entropy in as additional authenticated data. It affects the
    // tag but is not stored in the blob, so decrypting needs the same bytes again.
    if (bOk && pEntropy != nullptr && pEntropy->cbData > 0)
        bOk = EVP_CipherUpdate(ctx, nullptr, &n, pEntropy->pbData, (int)pEntropy->cbData) == 1;
    if (bOk && nIn > 0)
        bOk = EVP_CipherUpdate(ctx, pOut, &n, pIn, (int)nIn) == 1;
    // The expected tag has to be set before the final call, which compares it.
    if (bOk && !bEncrypt)
        bOk = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, (int)kTagSize, pTag) == 1;
    unsigned char final[16];
    // When decrypting, this is where a wrong key, nonce, entropy or altered byte shows up. Until
    // it succeeds, the bytes in pOut are unverified. GCM has no padding, so nothing is added to
    // the output here.
    if (bOk)
        bOk = EVP_CipherFinal_ex(ctx, final, &n) == 1;
    if (bOk && bEncrypt)
        bOk = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, (int)kTagSize, pTag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return bOk;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int nDigit(char c)
{
    // strchr also finds the terminating zero, which would count as digit 64, so a zero character
    // is turned away first.
    const char* p = c != '\0' ? strchr(kAlphabet, c) : nullptr;
    return p != nullptr ? int(p - kAlphabet) : -1;
}
} // namespace

BOOL CryptProtectData(DATA_BLOB* pDataIn, LPCWSTR, DATA_BLOB* pOptionalEntropy, void*, void*, DWORD,
                      DATA_BLOB* pDataOut)
{
    if (pDataIn == nullptr || pDataOut == nullptr || (pDataIn->cbData > 0 && pDataIn->pbData == nullptr))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    unsigned char key[kKeySize];
    if (!bUserKey(key))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Magic, nonce and tag add 32 bytes to the input.
    const size_t nOut = sizeof(kMagic) + kNonceSize + pDataIn->cbData + kTagSize;
    BYTE* pOut = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, nOut));
    bool bOk = pOut != nullptr;
    if (bOk)
    {
        memcpy(pOut, kMagic, sizeof(kMagic));
        unsigned char* pNonce = pOut + sizeof(kMagic);
        // Each call draws a fresh nonce, since repeating one under the same key breaks GCM.
        // Sealing the same data twice therefore gives different blobs.
        bOk = RAND_bytes(pNonce, (int)kNonceSize) == 1 &&
              bSeal(true, key, pNonce, pOptionalEntropy, pDataIn->pbData, pDataIn->cbData, pNonce + kNonceSize,
                    pNonce + kNonceSize + pDataIn->cbData);
    }
    OPENSSL_cleanse(key, sizeof(key));
    if (!bOk)
    {
        LocalFree(pOut);
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    // The output blob is filled in only on success. Its memory comes from LocalAlloc and passes to
    // the caller, who releases it with LocalFree.
    pDataOut->cbData = (DWORD)nOut;
    pDataOut->pbData = pOut;
    return TRUE;
}

BOOL CryptUnprotectData(DATA_BLOB* pDataIn, LPWSTR* ppszDataDescr, DATA_BLOB* pOptionalEntropy, void*, void*, DWORD,
                        DATA_BLOB* pDataOut)
{
    // No description is stored when protecting, so there is none to give back.
    if (ppszDataDescr != nullptr)
        *ppszDataDescr = nullptr;
    const size_t nFrame = sizeof(kMagic) + kNonceSize + kTagSize;
    // Input too short for the frame or without the magic is refused before the key file is
    // touched.
    if (pDataIn == nullptr || pDataOut == nullptr || pDataIn->pbData == nullptr || pDataIn->cbData < nFrame ||
        memcmp(pDataIn->pbData, kMagic, sizeof(kMagic)) != 0)
    {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    unsigned char key[kKeySize];
    if (!bUserKey(key))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Cannot wrap below zero, as the length was checked above. A blob of exactly 32 bytes holds
    // empty data.
    const size_t nPlain = pDataIn->cbData - nFrame;
    BYTE* pOut = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, nPlain));
    const unsigned char* pNonce = pDataIn->pbData + sizeof(kMagic);
    unsigned char tag[kTagSize];
    // bSeal takes the tag through a non-const pointer, so it gets a copy and the caller's blob
    // stays out of its reach.
    memcpy(tag, pNonce + kNonceSize + nPlain, kTagSize);
    const bool bOk =
        pOut != nullptr && bSeal(false, key, pNonce, pOptionalEntropy, pNonce + kNonceSize, nPlain, pOut, tag);
    OPENSSL_cleanse(key, sizeof(key));
    if (!bOk)
    {
        // Decryption may have filled the buffer before the tag was found wrong, so those bytes are
        // wiped before the memory is given back.
        if (pOut != nullptr)
            OPENSSL_cleanse(pOut, nPlain);
        LocalFree(pOut);
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    pDataOut->cbData = (DWORD)nPlain;
    pDataOut->pbData = pOut;
    return TRUE;
}

BOOL CryptBinaryToStringA(const BYTE* pbBinary, DWORD cbBinary, DWORD dwFlags, LPSTR pszString, DWORD* pcchString)
{
    if (pcchString == nullptr || (dwFlags & CRYPT_STRING_BASE64) == 0 || (cbBinary > 0 && pbBinary == nullptr))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string strOut;
    for (DWORD i = 0; i < cbBinary; i += 3)
    {
        // Three bytes form 24 bits, cut into four digits of six; missing bytes count as zero and
        // their digits become '='. The bytes 4D 61 give 0x4D6100, digits 19, 22 and 4, hence
        // "TWE=".
        const DWORD n = pbBinary[i] << 16 | (i + 1 < cbBinary ? pbBinary[i + 1] << 8 : 0) |
                        (i + 2 < cbBinary ? pbBinary[i + 2] : 0);
        strOut += kAlphabet[(n >> 18) & 63];
        strOut += kAlphabet[(n >> 12) & 63];
        strOut += i + 1 < cbBinary ? kAlphabet[(n >> 6) & 63] : '=';
        strOut += i + 2 < cbBinary ? kAlphabet[n & 63] : '=';
    }
    // The size asked for includes the terminator, while the count returned on success leaves it
    // out: 5 and then 4 for "TWE=".
    const DWORD nNeeded = (DWORD)strOut.size() + 1;
    if (pszString == nullptr)
    {
        *pcchString = nNeeded;
        return TRUE;
    }
    if (*pcchString < nNeeded)
    {
        *pcchString = nNeeded;
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    memcpy(pszString, strOut.c_str(), nNeeded);
    *pcchString = nNeeded - 1;
    return TRUE;
}

BOOL CryptStringToBinaryA(LPCSTR pszString, DWORD cchString, DWORD dwFlags, BYTE* pbBinary, DWORD* pcbBinary,
                          DWORD* pdwSkip, DWORD* pdwFlags)
{
    if (pszString == nullptr || pcbBinary == nullptr || (dwFlags & CRYPT_STRING_BASE64) == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A length of zero means the text runs up to its terminator.
    const size_t nLen = cchString != 0 ? cchString : strlen(pszString);
    // Only whole groups of four are taken, and line breaks or spaces inside the text fail as
    // unknown digits.
    if (nLen % 4 != 0)
    {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    // Everything is decoded here first, so malformed text leaves the caller's buffer and counts
    // unchanged.
    std::vector<BYTE> aOut;
    for (size_t i = 0; i < nLen; i += 4)
    {
        int d[4];
        int nPad = 0;
        for (int k = 0; k < 4; ++k)
        {
            const char c = pszString[i + k];
            // Padding only at the very end.
            if (c == '=' && i + 4 == nLen && k >= 2 && (k == 3 || pszString[i + 3] == '='))
            {
                d[k] = 0;
                ++nPad;
                continue;
            }
            d[k] = nDigit(c);
            if (d[k] < 0 || nPad > 0)
            {
                SetLastError(ERROR_INVALID_DATA);
                return FALSE;
            }
        }
        // Padding drops whole bytes from the end of the group: "TWE=" gives 4D 61, and "TQ=="
        // gives 4D alone.
        const DWORD n = d[0] << 18 | d[1] << 12 | d[2] << 6 | d[3];
        aOut.push_back(BYTE(n >> 16));
        if (nPad < 2)
            aOut.push_back(BYTE(n >> 8));
        if (nPad < 1)
            aOut.push_back(BYTE(n));
    }
    if (pdwSkip != nullptr)
        *pdwSkip = 0;
    if (pdwFlags != nullptr)
        *pdwFlags = CRYPT_STRING_BASE64;
    // Without a buffer, the call only reports the size needed.
    if (pbBinary == nullptr)
    {
        *pcbBinary = (DWORD)aOut.size();
        return TRUE;
    }
    if (*pcbBinary < aOut.size())
    {
        *pcbBinary = (DWORD)aOut.size();
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (!aOut.empty())
        memcpy(pbBinary, aOut.data(), aOut.size());
    *pcbBinary = (DWORD)aOut.size();
    return TRUE;
}

// Offers HMAC with SHA-256 and nothing else. The name is compared with regard to case, and the
// handle is written only on success.
NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* phAlgorithm, LPCWSTR pszAlgId, LPCWSTR, ULONG dwFlags)
{
    if (phAlgorithm == nullptr || pszAlgId == nullptr)
        return STATUS_INVALID_PARAMETER;
    const std::u16string strWanted = u"SHA256";
    std::u16string strId;
    for (const WCHAR* p = pszAlgId; *p != 0; ++p)
        strId += (char16_t)*p;
    if (strId != strWanted || (dwFlags & BCRYPT_ALG_HANDLE_HMAC_FLAG) == 0)
        return STATUS_NOT_SUPPORTED;
    *phAlgorithm = &g_sha256Hmac;
    return STATUS_SUCCESS;
}

NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE hAlgorithm, ULONG)
{
    // The handle is static, so closing releases nothing and it stays valid for other users.
    return hAlgorithm == &g_sha256Hmac ? STATUS_SUCCESS : STATUS_INVALID_PARAMETER;
}

NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE hAlgorithm, BYTE* pbBuffer, ULONG cbBuffer, ULONG dwFlags)
{
    // Only the form without a handle, asking for the system's preferred generator, is accepted.
    if (hAlgorithm != nullptr || (dwFlags & BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0 ||
        (pbBuffer == nullptr && cbBuffer > 0))
        return STATUS_INVALID_PARAMETER;
    return cbBuffer == 0 || RAND_bytes(pbBuffer, (int)cbBuffer) == 1 ? STATUS_SUCCESS : STATUS_UNSUCCESSFUL;
}

NTSTATUS BCryptDeriveKeyPBKDF2(BCRYPT_ALG_HANDLE hPrf, BYTE* pbPassword, ULONG cbPassword, BYTE* pbSalt,
                               ULONG cbSalt, ULONGLONG cIterations, BYTE* pbDerivedKey, ULONG cbDerivedKey, ULONG)
{
    // OpenSSL takes the iteration count as an int, hence the upper limit of 0x7FFFFFFF. The handle
    // must be the one BCryptOpenAlgorithmProvider gives out.
    if (hPrf != &g_sha256Hmac || pbDerivedKey == nullptr || cIterations == 0 || cIterations > 0x7FFFFFFF)
        return STATUS_INVALID_PARAMETER;
    static const char s_empty = 0;
    // A null password or salt stands for an empty one and is replaced by a real address. Its count
    // must then be zero, as the count is passed on unchanged.
    const char* pPassword = pbPassword != nullptr ? (const char*)pbPassword : &s_empty;
    const unsigned char* pSalt = pbSalt != nullptr ? pbSalt : (const unsigned char*)&s_empty;
    return PKCS5_PBKDF2_HMAC(pPassword, (int)cbPassword, pSalt, (int)cbSalt, (int)cIterations, EVP_sha256(),
                             (int)cbDerivedKey, pbDerivedKey) == 1
               ? STATUS_SUCCESS
               : STATUS_UNSUCCESSFUL;
}
