/*
 * Keeps a wall macro's dimensions and turns the corners recorded by its last layout into a plan
 * outline. The constructor copies the dimensions from the document's list for the macro number,
 * and nSetParams can replace them later. Each shape's vGetOutline hands one pair of signs per
 * corner to vBuildOutline, which turns the corners about m_StartPnt by m_dAngle and, under the
 * project setting, shifts them to the wall type's side 3. vCreate must have recorded the corners
 * first; with none recorded nothing is appended.
 */
#include "roof/RWallMacroBas.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxException.h"
#include "runtime/AppUtils.h"
#include "walls/RWallType.h"

#include <cmath>

IMPLEMENT_SERIAL(CRWallMacroBas, CObject, 1)
IMPLEMENT_SERIAL(CRWallMacro1, CRWallMacroBas, 1)
IMPLEMENT_SERIAL(CRWallMacro2, CRWallMacroBas, 1)
IMPLEMENT_SERIAL(CRWallMacro3, CRWallMacroBas, 1)
IMPLEMENT_SERIAL(CRWallMacro4, CRWallMacroBas, 1)

namespace kvwallmacro
{
// Common setting: dimensions are measured to the wall type's side 3.
constexpr int nMeasureToSide3Setting = 169;
constexpr int nNoCorrectionSide = 3;
} // namespace kvwallmacro

CRWallMacroBas::CRWallMacroBas() = default;

CRWallMacroBas::CRWallMacroBas(CKapDoc* pDoc, int nMacro, short nParams)
    : m_nParams(nParams), m_nMacro(nMacro), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc())
{
    CRPrimitiveTypeAr<double>* pValues = m_pDoc != nullptr ? m_pDoc->pGetWallMacroValues(nMacro) : nullptr;
    // An absent or empty list leaves m_aValues empty, and the shapes' vCreate then counts a
    // missing dimension as 0. A list that holds some values but too few throws.
    if (pValues == nullptr || pValues->GetSize() == 0)
        return;
    if (pValues->GetSize() < nParams)
        AfxThrowInvalidArgException();
    for (INT_PTR i = 0; i < nParams; ++i)
        m_aValues.Add(pValues->GetAt(i));
}

CRWallMacroBas::~CRWallMacroBas() = default;

int CRWallMacroBas::nGetParams(CArray<double, double>& aValues)
{
    aValues.RemoveAll();
    for (INT_PTR i = 0; i < m_aValues.GetSize(); ++i)
        aValues.Add(m_aValues[i]);
    return (int)aValues.GetSize();
}

int CRWallMacroBas::nSetParams(const CArray<double, double>& aValues)
{
    // Checked before the old values go, so a short array throws and leaves the dimensions as they
    // were.
    if (aValues.GetSize() < m_nParams)
        AfxThrowInvalidArgException();
    m_aValues.RemoveAll();
    for (INT_PTR i = 0; i < m_nParams; ++i)
        m_aValues.Add(aValues[i]);
    return (int)m_aValues.GetSize();
}

void CRWallMacroBas::vGetOutline(CKapDoc*, CGPointArray&) {}

void CRWallMacroBas::vBuildOutline(CKapDoc* pDoc, const int (*aPairs)[2], int nPairs, CGPointArray& aResult)
{
    // The caller's array may already hold points; only those from nFirst on are shifted below.
    const INT_PTR nFirst = aResult.GetSize();
    for (INT_PTR i = 0; i < m_aOutlinePnts.GetSize(); ++i)
        aResult.Add(ptRotatedAbout(m_StartPnt, m_aOutlinePnts[i], m_dAngle));
    if (pDoc == nullptr || nPairs != m_aOutlinePnts.GetSize() || m_nRefSide == kvwallmacro::nNoCorrectionSide
        || pDoc->nGetCommonInt(kvwallmacro::nMeasureToSide3Setting) != 1)
        return;
    CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr();
    CRWallType* pType = pTypes != nullptr && m_nWallType >= 0 && m_nWallType < pTypes->GetSize()
                            ? pTypes->GetAt(m_nWallType)
                            : nullptr;
    if (pType == nullptr)
        return;
    // With s = 100 and no turn, the pair {-1, -1} takes a corner from (0, 0) to (100, 100), and
    // {1, -1} takes one from (16000, 0) to (15900, 100). Turning q about p makes the shift follow
    // the macro's direction.
    const double s = pType->dGetSideOffset(m_nRefSide) - pType->dGetSideOffset(kvwallmacro::nNoCorrectionSide);
    for (int i = 0; i < nPairs; ++i)
    {
        const CGPoint& p = aResult[nFirst + i];
        const CGPoint q(p.x - aPairs[i][0] * s, p.y - aPairs[i][1] * s, p.z);
        aResult[nFirst + i] = ptRotatedAbout(p, q, m_dAngle);
    }
}

void CRWallMacro1::vGetOutline(CKapDoc* pDoc, CGPointArray& aResult)
{
    static const int aPairs[][2] = {{-1, -1}, {1, -1}, {1, 1}};
    vBuildOutline(pDoc, aPairs, 3, aResult);
}

void CRWallMacro2::vGetOutline(CKapDoc* pDoc, CGPointArray& aResult)
{
    static const int aPairs[][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    vBuildOutline(pDoc, aPairs, 4, aResult);
}

void CRWallMacro3::vGetOutline(CKapDoc* pDoc, CGPointArray& aResult)
{
    static const int aPairs[][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    vBuildOutline(pDoc, aPairs, 4, aResult);
}

void CRWallMacro4::vGetOutline(CKapDoc* pDoc, CGPointArray& aResult)
{
    const int nLast = pDoc != nullptr && pDoc->bIsMacroProject() ? 1 : 0;
    const int aPairs[][2] = {{-1, -1}, {1, -1}, {nLast, 0}};
    vBuildOutline(pDoc, aPairs, 3, aResult);
}
