#include "app/TestFlags.h"

#include <mutex>
#include <vector>

#include "runtime/Profile.h"

namespace kvTestFlags
{
struct SOwner { const CWnd* pWnd; CRTestFlags* pFlags; };
std::mutex& rLock() { static std::mutex m; return m; }
std::vector<SOwner>& rOwners() { static std::vector<SOwner> v; return v; }
void vForget(const CRTestFlags* pFlags)
{
    auto& v = rOwners();
    for (size_t i = 0; i < v.size();)
        if (v[i].pFlags == pFlags) v.erase(v.begin() + long(i)); else ++i;
}
}

CRTestFlags::CRTestFlags()
{
    for (int& n : m_anFlags)
        n = 0;
    m_anFlags[43] = 1;
}

CRTestFlags::~CRTestFlags()
{
    std::lock_guard<std::mutex> g(kvTestFlags::rLock());
    kvTestFlags::vForget(this);
}

int CRTestFlags::nGet(short nFlag) const
{
    if (nFlag < 0 || nFlag >= nFlags)
        return 0;
    return m_anFlags[nFlag];
}

void CRTestFlags::vSet(short nFlag, int nValue)
{
    if (nFlag < 0 || nFlag >= nFlags)
        return;
    m_anFlags[nFlag] = nValue;
    if (nFlag == 44)
        bSetProfileCacheFlag(2, nValue);
}

void CRTestFlags::vSetOwner(const CWnd* pOwner)
{
    std::lock_guard<std::mutex> g(kvTestFlags::rLock());
    kvTestFlags::vForget(this);
    m_pOwner = pOwner;
    if (pOwner)
        kvTestFlags::rOwners().push_back({ pOwner, this });
}

CRTestFlags* CRTestFlags::pOfWindow(const CWnd* pWnd)
{
    if (!pWnd)
        return nullptr;
    std::lock_guard<std::mutex> g(kvTestFlags::rLock());
    for (const auto& o : kvTestFlags::rOwners())
        if (o.pWnd == pWnd)
            return o.pFlags;
    return nullptr;
}
