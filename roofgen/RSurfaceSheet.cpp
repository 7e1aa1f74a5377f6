#include "roofgen/RSurfaceSheet.h"

#include "roofgen/RSurfaceEditData.h"

namespace kvsurfacesheet
{
constexpr UINT nCaption = 65113;
} // namespace kvsurfacesheet

CRSurfaceSheet::CRSurfaceSheet() : CRPropertySheet(kvsurfacesheet::nCaption)
{
    // The page the user left the sheet on opens first next time, for as
    // long as the program runs.
    static short s_nStartPage = 0;
    m_pnStartPage = &s_nStartPage;
    m_page1.m_pSheet = this;
    m_page2.m_pSheet = this;
}

INT_PTR CRSurfaceSheet::DoModal()
{
    if (m_pData != nullptr)
        m_page1.vLoad(*m_pData);
    AddPage(&m_page1);
    if (m_pData != nullptr)
        m_page2.vLoad(*m_pData);
    AddPage(&m_page2);
    return CGPropBase::DoModal();
}

void CRSurfaceSheet::vOnSheetOK()
{
    if (m_pData != nullptr)
        m_pData->vReset();
}
