#include "roofgen/RTrussArea.h"

namespace kvtrussarea
{
CRTrussArea* g_pCurrent = nullptr;
}

CRTrussArea::CRTrussArea(int nKind, CRRoofSurface* pSurface, const CGPointArray& aOutline)
    : m_pSurface(pSurface), m_aOutline(aOutline), m_nKind(nKind)
{
}

CRTrussArea::~CRTrussArea()
{
    vDeleteMacros();
    if (kvtrussarea::g_pCurrent == this)
        kvtrussarea::g_pCurrent = nullptr;
}

void CRTrussArea::vDeleteMacros()
{
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        delete m_aMacros.GetAt(i);
    m_aMacros.RemoveAll();
    m_pChosenMacro = nullptr;
}

CRTrussArea* CRTrussArea::pGetCurrent() { return kvtrussarea::g_pCurrent; }
void CRTrussArea::vSetCurrent(CRTrussArea* pArea) { kvtrussarea::g_pCurrent = pArea; }
