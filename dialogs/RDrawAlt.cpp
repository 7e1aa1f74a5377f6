/*
 * Adds the pages of the chosen mode only when the sheet is run, so m_nMode has to be set before
 * DoModal.
 */
#include "dialogs/RDrawAlt.h"

#include "platform/afx/AfxString.h"

namespace drawalt {

constexpr UINT kCassetteTitle = 61929;
constexpr int kTitleLength = 15;

} // namespace drawalt

short CRDrawAlt::s_nStartPage = 0;

CRDrawAlt::CRDrawAlt(LPCTSTR pszCaption, CRShowMode* pShowMode, CWnd* pParentWnd)
    : CRPropertySheet(pszCaption, pParentWnd), m_pageShow(pShowMode), m_page3D(pShowMode), m_pageTralvek(pShowMode)
{
    m_pnStartPage = &s_nStartPage;
}

CRDrawAlt::~CRDrawAlt() = default;

INT_PTR CRDrawAlt::DoModal()
{
    if (m_nMode == nMode2D)
    {
        AddPage(&m_pageShow);
        AddPage(&m_pageSnap);
        AddPage(&m_pageColor);
    }
    else if (m_nMode == nMode3D)
    {
        AddPage(&m_page3D);
        AddPage(&m_pageTexture);
        AddPage(&m_pageLight);
    }
    CString strTitle;
    strTitle.LoadString(drawalt::kCassetteTitle);
    m_pageTralvek.m_strCaption = strTitle.Left(drawalt::kTitleLength);
    // pszTitle only points at text, so it refers to the caption kept in the page itself; the
    // temporary that Left returns is gone after its statement. Without PSP_USETITLE the template's
    // title would be used.
    m_pageTralvek.m_psp.pszTitle = m_pageTralvek.m_strCaption;
    m_pageTralvek.m_psp.dwFlags |= PSP_USETITLE;
    m_pageTralvek.m_b3D = m_nMode == nMode3D;
    AddPage(&m_pageTralvek);
    return CGPropBase::DoModal();
}
