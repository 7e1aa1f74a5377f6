/*
 * Gives the program a Win32 view of its own Unix identity: a process token whose group list is
 * built from the effective and supplementary group ids. Identifiers are built as byte strings in
 * their stored layout, then copied either to a heap block owned by the caller or into the caller's
 * token buffer. A token handle carries no data and serves only to prove that a token was opened.
 * The groups are looked up at each query, so later changes to the process's groups show through an
 * open handle.
 */
#include "platform/win32/WinToken.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinProcess.h"

#include <grp.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The stored form of an identifier: revision 1, the count, the six authority
// bytes and the sub-authorities.
std::string strSidBytes(const BYTE (&authority)[6], const std::vector<DWORD>& subAuthorities)
{
    std::string bytes;
    bytes.push_back(char(1));
    // The count occupies one byte, and each sub-authority follows in the host's byte order. One
    // sub-authority makes 12 bytes in all, two make 16.
    bytes.push_back(char(subAuthorities.size()));
    bytes.append(reinterpret_cast<const char*>(authority), 6);
    for (DWORD d : subAuthorities)
        bytes.append(reinterpret_cast<const char*>(&d), sizeof(d));
    return bytes;
}

// Trusts the count byte, so the pointer must already have passed bValidSid or come from
// strSidBytes.
size_t nSidLength(const void* pSid)
{
    return 8 + 4 * size_t(static_cast<const BYTE*>(pSid)[1]);
}

// Looks only at the revision and the count, whose limit is 15; the bytes behind them must be
// readable by the caller's promise.
bool bValidSid(const void* pSid)
{
    return pSid && static_cast<const BYTE*>(pSid)[0] == 1 && static_cast<const BYTE*>(pSid)[1] <= 15;
}

struct TokenGroup
{
    std::string strSid;
    DWORD dwAttributes;
};

bool bInAdministeringGroup(const std::vector<gid_t>& groups)
{
    for (gid_t gid : groups)
        if (struct group* pGroup = ::getgrgid(gid))
            for (const char* pszName : {"sudo", "wheel", "admin"})
                if (std::strcmp(pGroup->gr_name, pszName) == 0)
                    return true;
    return false;
}

std::vector<TokenGroup> processGroups()
{
    const DWORD dwOn = SE_GROUP_MANDATORY | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_ENABLED;
    const BYTE world[6] = {0, 0, 0, 0, 0, 1};
    const BYTE nt[6] = {0, 0, 0, 0, 0, 5};
    const BYTE unixGroups[6] = {0, 0, 0, 0, 0, 22};
    // The effective group goes first. Whether getgroups repeats it depends on the system, so the
    // loop below drops it there.
    std::vector<gid_t> gids(1, ::getegid());
    const int nGroups = ::getgroups(0, nullptr);
    if (nGroups > 0) {
        std::vector<gid_t> more(static_cast<size_t>(nGroups));
        // The list is read again after sizing; if that read fails, nRead is -1 and only the
        // effective group remains.
        const int nRead = ::getgroups(nGroups, more.data());
        for (int i = 0; i < nRead; ++i)
            if (more[size_t(i)] != gids[0])
                gids.push_back(more[size_t(i)]);
    }
    std::vector<TokenGroup> groups;
    groups.push_back({strSidBytes(world, {0}), dwOn});
    // Each Unix group becomes authority 22 with the sub-authorities 2 and the id: group 1000 is
    // S-1-22-2-1000.
    for (gid_t gid : gids)
        groups.push_back({strSidBytes(unixGroups, {2, DWORD(gid)}), dwOn});
    groups.push_back({strSidBytes(nt, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS}), dwOn});
    const std::string strAdmins = strSidBytes(nt, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS});
    // Root holds the administrators group enabled and as a possible owner. A member of an
    // administering group gets it for denial only, without the enabled bit, so a check must read
    // the attributes and not just find the identifier.
    if (::geteuid() == 0)
        groups.push_back({strAdmins, dwOn | SE_GROUP_OWNER});
    else if (bInAdministeringGroup(gids))
        groups.push_back({strAdmins, SE_GROUP_USE_FOR_DENY_ONLY});
    return groups;
}

// Adds nothing to its base; its distinct type is what lets GetTokenInformation recognise a token
// handle.
class TokenObject : public KvKernelObject
{
};

} // namespace

BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY pIdentifierAuthority, BYTE nSubAuthorityCount,
                              DWORD nSubAuthority0, DWORD nSubAuthority1, DWORD nSubAuthority2,
                              DWORD nSubAuthority3, DWORD nSubAuthority4, DWORD nSubAuthority5,
                              DWORD nSubAuthority6, DWORD nSubAuthority7, PSID* pSid)
{
    // The call has eight sub-authority parameters, so a larger count would read past the array
    // below.
    if (!pIdentifierAuthority || !pSid || nSubAuthorityCount > 8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD all[8] = {nSubAuthority0, nSubAuthority1, nSubAuthority2, nSubAuthority3,
                          nSubAuthority4, nSubAuthority5, nSubAuthority6, nSubAuthority7};
    const std::string bytes =
        strSidBytes(pIdentifierAuthority->Value, std::vector<DWORD>(all, all + nSubAuthorityCount));
    // The caller owns this block and must release it with FreeSid, whose delete[] matches this
    // new[].
    BYTE* p = new BYTE[bytes.size()];
    std::memcpy(p, bytes.data(), bytes.size());
    *pSid = p;
    return TRUE;
}

// Takes only blocks from AllocateAndInitializeSid, or null. Identifiers returned by
// GetTokenInformation lie inside the caller's buffer and must not be passed here.
PVOID FreeSid(PSID pSid)
{
    delete[] static_cast<BYTE*>(pSid);
    return nullptr;
}

BOOL EqualSid(PSID pSid1, PSID pSid2)
{
    if (!bValidSid(pSid1) || !bValidSid(pSid2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Clearing the error lets a caller tell "different" from "invalid", since both return FALSE.
    SetLastError(ERROR_SUCCESS);
    // Lengths are compared first, so memcmp does not run past the shorter identifier.
    return nSidLength(pSid1) == nSidLength(pSid2) && std::memcmp(pSid1, pSid2, nSidLength(pSid1)) == 0;
}

DWORD GetLengthSid(PSID pSid) { return bValidSid(pSid) ? DWORD(nSidLength(pSid)) : 0; }

BOOL OpenProcessToken(HANDLE ProcessHandle, DWORD, PHANDLE TokenHandle)
{
    if (!TokenHandle) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only this process's own token can be opened, because the groups are always read from the
    // running process. The requested access is ignored.
    if (GetProcessId(ProcessHandle) != GetCurrentProcessId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *TokenHandle = KvNewHandle(new TokenObject);
    return *TokenHandle != nullptr;
}

BOOL GetTokenInformation(HANDLE TokenHandle, TOKEN_INFORMATION_CLASS TokenInformationClass,
                         LPVOID TokenInformation, DWORD TokenInformationLength, PDWORD ReturnLength)
{
    if (!KvHandleAs<TokenObject>(TokenHandle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (TokenInformationClass != TokenGroups || !ReturnLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::vector<TokenGroup> groups = processGroups();
    // The buffer holds the count, the array of entries, then the identifiers packed one after
    // another; nHead is where they begin.
    const size_t nHead = offsetof(TOKEN_GROUPS, Groups) + groups.size() * sizeof(SID_AND_ATTRIBUTES);
    size_t nNeeded = nHead;
    for (const TokenGroup& g : groups)
        nNeeded += g.strSid.size();
    *ReturnLength = DWORD(nNeeded);
    // The needed size is already stored, so a caller can ask with a null buffer, allocate and call
    // again. The list is rebuilt then, so the second call may need a different size.
    if (!TokenInformation || TokenInformationLength < nNeeded) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* pGroups = static_cast<TOKEN_GROUPS*>(TokenInformation);
    BYTE* pSids = static_cast<BYTE*>(TokenInformation) + nHead;
    pGroups->GroupCount = DWORD(groups.size());
    SID_AND_ATTRIBUTES* pEntries = pGroups->Groups;
    for (size_t i = 0; i < groups.size(); ++i) {
        std::memcpy(pSids, groups[i].strSid.data(), groups[i].strSid.size());
        // The entries point into this same buffer, so a bytewise copy of it would still refer to
        // the original.
        pEntries[i].Sid = pSids;
        pEntries[i].Attributes = groups[i].dwAttributes;
        pSids += groups[i].strSid.size();
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
