// Win32 cryptography vocabulary: the per-user data protection service,
// Base64 text of binary data, random bytes and PBKDF2 key derivation.
//
// Data protection is bound to the host user: the data is sealed with
// AES-256-GCM under a random key kept in the user's configuration folder
// (readable by that user only), so sealed text taken to another account or
// machine cannot be opened, and a changed byte makes opening fail.
#pragma once

#include "platform/win32/WinTypes.h"

struct DATA_BLOB
{
    DWORD cbData;
    BYTE* pbData;
};
typedef DATA_BLOB* PDATA_BLOB;

#define CRYPTPROTECT_UI_FORBIDDEN 0x1

// The output buffer is allocated with LocalAlloc; the caller frees it with
// LocalFree. Optional entropy must be given again to unprotect. The
// description, prompt and reserved arguments are accepted and not used.
BOOL CryptProtectData(DATA_BLOB* pDataIn, LPCWSTR szDataDescr, DATA_BLOB* pOptionalEntropy, void* pvReserved,
                      void* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut);
BOOL CryptUnprotectData(DATA_BLOB* pDataIn, LPWSTR* ppszDataDescr, DATA_BLOB* pOptionalEntropy, void* pvReserved,
                        void* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut);

#define CRYPT_STRING_BASE64 0x00000001
#define CRYPT_STRING_NOCRLF 0x40000000

// Base64 without line breaks (CRYPT_STRING_NOCRLF is implied). With a null
// output the length needed, terminator included, is returned in pcchString.
BOOL CryptBinaryToStringA(const BYTE* pbBinary, DWORD cbBinary, DWORD dwFlags, LPSTR pszString, DWORD* pcchString);
// Strict Base64: any other character fails. With a null output the length
// needed is returned in pcbBinary.
BOOL CryptStringToBinaryA(LPCSTR pszString, DWORD cchString, DWORD dwFlags, BYTE* pbBinary, DWORD* pcbBinary,
                          DWORD* pdwSkip, DWORD* pdwFlags);

typedef LONG NTSTATUS;
typedef void* BCRYPT_ALG_HANDLE;
#define STATUS_SUCCESS ((NTSTATUS)0x00000000L)
#define STATUS_INVALID_PARAMETER ((NTSTATUS)0xC000000DL)
#define STATUS_NOT_SUPPORTED ((NTSTATUS)0xC00000BBL)
#define STATUS_UNSUCCESSFUL ((NTSTATUS)0xC0000001L)
#define BCRYPT_SUCCESS(s) (((NTSTATUS)(s)) >= 0)
#define BCRYPT_USE_SYSTEM_PREFERRED_RNG 0x00000002
#define BCRYPT_ALG_HANDLE_HMAC_FLAG 0x00000008
#define BCRYPT_SHA256_ALGORITHM u"SHA256"

// Only SHA256 with the HMAC flag is offered (for PBKDF2).
NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* phAlgorithm, LPCWSTR pszAlgId, LPCWSTR pszImplementation,
                                     ULONG dwFlags);
NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE hAlgorithm, ULONG dwFlags);
// Cryptographically strong random bytes; hAlgorithm must be null with
// BCRYPT_USE_SYSTEM_PREFERRED_RNG.
NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE hAlgorithm, BYTE* pbBuffer, ULONG cbBuffer, ULONG dwFlags);
NTSTATUS BCryptDeriveKeyPBKDF2(BCRYPT_ALG_HANDLE hPrf, BYTE* pbPassword, ULONG cbPassword, BYTE* pbSalt,
                               ULONG cbSalt, ULONGLONG cIterations, BYTE* pbDerivedKey, ULONG cbDerivedKey,
                               ULONG dwFlags);
