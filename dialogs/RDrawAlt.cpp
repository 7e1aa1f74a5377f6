#include "dialogs/RDrawAlt.h"

short CRDrawAlt::s_nStartPage = 0;

CRDrawAlt::CRDrawAlt(LPCTSTR pszCaption, CRShowMode* pShowMode, CWnd* pParentWnd)
    : CRPropertySheet(pszCaption, pParentWnd), m_pageShow(pShowMode), m_page3D(pShowMode)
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
    return CGPropBase::DoModal();
}
