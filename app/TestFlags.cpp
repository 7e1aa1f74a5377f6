/*
 * Keeps the flag tables and a process-wide list that ties each to its owner window. Changes to the
 * list are made under one mutex and move a shared counter; lookups compare that counter with a
 * per-thread last answer and take the mutex only when it moved.
 */
#include "app/TestFlags.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "runtime/Profile.h"

namespace kvTestFlags
{
struct SOwner { const CWnd* pWnd; CRTestFlags* pFlags; };
std::mutex& rLock() { static std::mutex m; return m; }
std::vector<SOwner>& rOwners() { static std::vector<SOwner> v; return v; }
// Counts the changes of the owners and of the flags. Every cached settings
// read asks for the flags of the main window: a thread keeps the last
// answer while no owner came or went, and asks again without the lock.
std::atomic<unsigned> g_nOwnerChanges {0};
struct SAsked { unsigned nChanges; const CWnd* pWnd; CRTestFlags* pFlags; };
thread_local SAsked t_asked = {~0u, nullptr, nullptr};
// The caller must hold rLock().
void vForget(const CRTestFlags* pFlags)
{
    auto& v = rOwners();
    // Erasing shifts the next entry into slot i, so i advances only past entries that stay.
    for (size_t i = 0; i < v.size();)
        if (v[i].pFlags == pFlags) v.erase(v.begin() + long(i)); else ++i;
    g_nOwnerChanges.fetch_add(1, std::memory_order_release);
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
    // Counted after the store, so a thread that sees the new count also sees the new value.
    kvTestFlags::g_nOwnerChanges.fetch_add(1, std::memory_order_release);
    if (nFlag == 44)
        bSetProfileCacheFlag(2, nValue);
}

// A null owner only withdraws the table from the list.
void CRTestFlags::vSetOwner(const CWnd* pOwner)
{
    std::lock_guard<std::mutex> g(kvTestFlags::rLock());
    kvTestFlags::vForget(this);
    m_pOwner = pOwner;
    if (pOwner)
        kvTestFlags::rOwners().push_back({ pOwner, this });
    kvTestFlags::g_nOwnerChanges.fetch_add(1, std::memory_order_release);
}

CRTestFlags* CRTestFlags::pOfWindow(const CWnd* pWnd)
{
    if (!pWnd)
        return nullptr;
    kvTestFlags::SAsked& asked = kvTestFlags::t_asked;
    if (asked.pWnd == pWnd && asked.nChanges == kvTestFlags::g_nOwnerChanges.load(std::memory_order_acquire))
        return asked.pFlags;
    std::lock_guard<std::mutex> g(kvTestFlags::rLock());
    CRTestFlags* pFound = nullptr;
    // With two tables on one window, the one registered first wins.
    for (const auto& o : kvTestFlags::rOwners())
        if (o.pWnd == pWnd)
        {
            pFound = o.pFlags;
            break;
        }
    // A null result is remembered too, so asking again for an unowned window skips the lock until
    // the counter moves.
    asked = {kvTestFlags::g_nOwnerChanges.load(std::memory_order_relaxed), pWnd, pFound};
    return pFound;
}

unsigned CRTestFlags::nChanges() { return kvTestFlags::g_nOwnerChanges.load(std::memory_order_acquire); }
