// Security identifiers and the access token of this process, in the Win32
// vocabulary. The token's groups are the host account's: "Everyone", the
// built-in "Users", one identifier per host group (S-1-22-2-<gid>, as file
// servers map them) and the built-in "Administrators" (S-1-5-32-544), held
// enabled by the super-user and only for deny (as a filtered token of an
// administrator who has not raised his rights) by a member of the host group
// "sudo", "wheel" or "admin".
#pragma once

#include "platform/win32/WinTypes.h"

typedef void* PSID;

struct SID_IDENTIFIER_AUTHORITY
{
    BYTE Value[6];
};
typedef SID_IDENTIFIER_AUTHORITY* PSID_IDENTIFIER_AUTHORITY;
#define SECURITY_WORLD_SID_AUTHORITY {{0, 0, 0, 0, 0, 1}}
#define SECURITY_NT_AUTHORITY {{0, 0, 0, 0, 0, 5}}
#define SECURITY_BUILTIN_DOMAIN_RID 0x00000020
#define DOMAIN_ALIAS_RID_ADMINS 0x00000220
#define DOMAIN_ALIAS_RID_USERS 0x00000221

// A new identifier of up to eight sub-authorities (those beyond the count are
// not looked at); FreeSid frees it. EqualSid compares two valid ones.
BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY pIdentifierAuthority, BYTE nSubAuthorityCount,
                              DWORD nSubAuthority0, DWORD nSubAuthority1, DWORD nSubAuthority2,
                              DWORD nSubAuthority3, DWORD nSubAuthority4, DWORD nSubAuthority5,
                              DWORD nSubAuthority6, DWORD nSubAuthority7, PSID* pSid);
PVOID FreeSid(PSID pSid);
BOOL EqualSid(PSID pSid1, PSID pSid2);
DWORD GetLengthSid(PSID pSid);

#define TOKEN_QUERY 0x0008
#define SE_GROUP_MANDATORY 0x00000001L
#define SE_GROUP_ENABLED_BY_DEFAULT 0x00000002L
#define SE_GROUP_ENABLED 0x00000004L
#define SE_GROUP_OWNER 0x00000008L
#define SE_GROUP_USE_FOR_DENY_ONLY 0x00000010L

struct SID_AND_ATTRIBUTES
{
    PSID Sid;
    DWORD Attributes;
};
struct TOKEN_GROUPS
{
    DWORD GroupCount;
    SID_AND_ATTRIBUTES Groups[1];
};
typedef TOKEN_GROUPS* PTOKEN_GROUPS;
enum TOKEN_INFORMATION_CLASS
{
    TokenUser = 1,
    TokenGroups = 2,
};

// The token of this process (its pseudo handle or its own id's handle);
// ERROR_ACCESS_DENIED for another process. CloseHandle closes it.
BOOL OpenProcessToken(HANDLE ProcessHandle, DWORD DesiredAccess, PHANDLE TokenHandle);
// TokenGroups: the group list with its identifiers after it, in one buffer.
// A buffer too small gives ERROR_INSUFFICIENT_BUFFER with the size needed in
// *ReturnLength; another class gives ERROR_INVALID_PARAMETER.
BOOL GetTokenInformation(HANDLE TokenHandle, TOKEN_INFORMATION_CLASS TokenInformationClass,
                         LPVOID TokenInformation, DWORD TokenInformationLength, PDWORD ReturnLength);
