#include "app/KapDocQueries.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "core/GRect.h"
#include "core/RSelAr.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/RPrint.h"
#include "roof/RRoofPlane.h"

#include <cmath>
#include <set>

// ---- Common settings ------------------------------------------------------

BYTE CKapDoc::bGetCommonFlag(int nIndex) const { return m_common.bGetFlag(nIndex); }
double CKapDoc::dGetCommonReal(int nIndex) const { return m_common.dGetReal(nIndex); }
CString CKapDoc::strGetCommonText(int nIndex) const { return m_common.strGetText(nIndex); }
bool CKapDoc::bIsRestricted() const { return m_common.nGetInt(245) == 1; }

// ---- Value arrays of the macros -------------------------------------------

void CKapDoc::CRValueArrayDeleter::operator()(CRPrimitiveTypeAr<double>* p) const { delete p; }

namespace kvqueries
{
template <class TList>
CRPrimitiveTypeAr<double>* pValuesAt(TList& list, int nIndex)
{
    if (nIndex < 0)
        return nullptr;
    while (list.size() <= size_t(nIndex))
        list.emplace_back(new CRPrimitiveTypeAr<double>);
    return list[size_t(nIndex)].get();
}
}

CRPrimitiveTypeAr<double>* CKapDoc::pGetWallMacroValues(int nIndex)
{
    return kvqueries::pValuesAt(m_aWallMacroValues, nIndex);
}

CRPrimitiveTypeAr<double>* CKapDoc::pGetPlaneMacroValues(int nIndex)
{
    return kvqueries::pValuesAt(m_aPlaneMacroValues, nIndex);
}

CRPrimitiveTypeAr<double>* CKapDoc::pGetRealArray(int nIndex) { return kvqueries::pValuesAt(m_aRealArrays, nIndex); }

double CKapDoc::dGetJoistValue()
{
    const CRPrimitiveTypeAr<double>* pValues = pGetRealArray(57);
    if (pValues->GetSize() < 7)
        AfxThrowInvalidArgException();
    return pValues->GetAt(6);
}

// ---- Print scale ----------------------------------------------------------

bool MyScaleChecker::bAccepts(int nScale) const
{
    const double dScale = nScale / m_dUnitFactor;
    return m_dDeviceWidth > m_dWorldWidth * 10.0 / dScale && m_dDeviceHeight > m_dWorldHeight * 10.0 / dScale;
}

double CKapDoc::dGetFixedPrintScale() const { return m_pProjectData->m_print.dScale; }

double CKapDoc::dGetPrintScale(double dUnitFactor, const CGRect& rcWorld, const CRect& rcDevice)
{
    CRPrint& print = m_pProjectData->m_print;
    if (!print.bAutoScale)
        return dGetFixedPrintScale();
    const MyScaleChecker checker(std::fabs(rcWorld.right - rcWorld.left), std::fabs(rcWorld.top - rcWorld.bottom),
                                 std::abs(rcDevice.Width()), std::abs(rcDevice.Height()), dUnitFactor);
    print.vComputeAutoScale(checker);
    return print.dGetScale();
}

// ---- State ----------------------------------------------------------------

bool CKapDoc::bIsModelEmpty()
{
    const CRRoofPlaneAr* pRoofPlanes = pGetRoofPlaneAr();
    return m_aWalls.GetSize() == 0 && m_aPlanes.GetSize() == 0 && (pRoofPlanes == nullptr || pRoofPlanes->GetSize() == 0)
        && m_aTrusses.GetSize() == 0 && m_aBasicTrusses.GetSize() == 0;
}

int CKapDoc::nGetSelectedPointCount() const
{
    const auto* pPoints = dynamic_cast<const CRSelPntAr*>(m_pSelection);
    return pPoints != nullptr ? int(pPoints->GetSize()) : 0;
}

int CKapDoc::nCountFrames() const
{
    std::set<CFrameWnd*> frames;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        if (CView* pView = GetNextView(pos))
            if (CFrameWnd* pFrame = pView->GetParentFrame(); pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
                frames.insert(pFrame);
    return int(frames.size());
}
