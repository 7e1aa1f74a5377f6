/*
 * Opens a detail section in the view's current cache on construction and closes it on destruction,
 * if the view is recording.
 */
#include "views/DrawCacheScope.h"

#include "views/2DDisplayCache.h"
#include "views/KapView.h"

namespace kvdrawcachescope
{
// Only the fill sweeps of the screen pass have two renditions.
constexpr int MODE_FILL_SWEEPS = 1;
} // namespace kvdrawcachescope

CRDrawCacheScope::CRDrawCacheScope(CKapView* pView, int nMode, bool bFilled) : m_pView(pView), m_nMode(nMode)
{
    if (bRecords())
        m_pView->pGetCurrentCache()->vAddLODStart(bFilled ? 1 : 0);
}

CRDrawCacheScope::~CRDrawCacheScope()
{
    // The conditions are tested afresh here, so the view's recording state and current cache must
    // not change during the scope, or start and end no longer pair.
    if (bRecords())
        m_pView->pGetCurrentCache()->vAddLODEnd();
}

bool CRDrawCacheScope::bRecords() const
{
    if (m_nMode != kvdrawcachescope::MODE_FILL_SWEEPS || m_pView == nullptr)
        return false;
    const CKapView& v = *m_pView;
    return v.bCache2D && v.bSceneScreen && v.bScreenOutput && !v.bRecordSuspended && v.abCacheDirty[v.nCurCache];
}
