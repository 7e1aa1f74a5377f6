#include "drawing/RPickMode.h"

#include <cmath>

#include "platform/afx/AfxArchive.h"
#include "views/KapView.h"

void CRPickMode::vUpdateRange()
{
    if (CKapView* pView = pGetActiveKapView())
    {
        const CGRect rc = pView->rcGetVisibleWorld();
        vUpdateRange(std::fabs(rc.top - rc.bottom));
    }
}

void CRPickMode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nPickSetting << (short)m_nSizePercent << (BYTE)(m_bInfinite ? 1 : 0);
        return;
    }
    short nPercent = 0;
    BYTE bMode = 0;
    ar >> m_nPickSetting >> nPercent >> bMode;
    m_nSizePercent = nPercent;
    m_bInfinite = bMode == 1;
}
