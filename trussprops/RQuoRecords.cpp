/*
 * Turns the quotation lines of a project into quantities and prices. A roof line takes its
 * quantity from the active project's model by kind, multiplies it by the number of roofs, formats
 * it as text, applies the line's adjustment and then prices the result. Helpers gather brace
 * lengths and surface areas; model dimensions are divided by 1000 or 1.0e6 to give the units "m"
 * and "m2". The rows of the truss grid are just saved and loaded, and both record types follow the
 * archive's format number to know which fields are present. The functions at the end supply kind
 * names, display order and pictures.
 */
#include "trussprops/RQuoRecords.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/GPoint.h"
#include "floor/RDeckingComponent.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxColl.h"
#include "platform/brelutils/VantorStraps.h"
#include "printing/MaterialLists.h"
#include "printing/RCalcSheet.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofTotals.h"
#include "trussedit/RoofModelQueries.h"
#include "truss/Truss.h"

#include <cstdlib>

// Lets the archive create these objects by class name, which is why both classes need a default
// constructor. The schema number stays at 1; differences between formats are handled inside the
// Serialize methods.
IMPLEMENT_SERIAL(CRQuoRoof, CObject, 1)
IMPLEMENT_SERIAL(CRQuoTruss, CObject, 1)

namespace kvquorecords {

constexpr UINT IDS_NONE = 62239;
constexpr UINT IDS_USER_DEFINED = 63050;
// First of 21 consecutive strings, one for each of the kinds 1 to 21, ending at 63071.
constexpr UINT IDS_FIRST_KIND = 63051;
constexpr UINT IDS_PCS = 65419;

CString strLoadText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

// Braces of these types are priced under their own kinds, never as timber
// bracing.
bool bIsOtherBracing(int nType)
{
    switch (nType) {
    case 6: case 7: case 8: case 9: case 10: case 16: case 17: case 18:
    case 21: case 22: case 24: case 26:
        return true;
    default:
        return false;
    }
}

template <class Fn> void vForEachBrace(CKapDoc* pDoc, Fn fn)
{
    CRObAr* pBraces = pDoc->pGetBraceAr();
    // Entries that are null or not a CRBrace fail the cast and are passed over.
    for (INT_PTR i = 0; i < pBraces->GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(pBraces->GetAt(i)))
            fn(*pBrace);
}

// Sums the lengths of one or two brace types for a single roof, undivided. dExtra is added once
// per brace: two braces of 1000 and 2000 with an extra of 150 give 3300.
double dBraceLength(CKapDoc* pDoc, int nType1, int nType2 = -1, double dExtra = 0.0)
{
    double d = 0.0;
    vForEachBrace(pDoc, [&](CRBrace& brace) {
        if (brace.m_nType == nType1 || brace.m_nType == nType2)
            d += brace.dGetLength() + dExtra;
    });
    return d;
}

// Roof surfaces of type 0, or the ceilings of types 1 and 2, plane by plane.
double dPlaneArea(CKapDoc* pDoc, bool bCeiling)
{
    int nCount = 0;
    double dArea = 0.0;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    // A project without a plane array has an area of 0.
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
        if (const CRRoofPlane* pPlane = pPlanes->pGetPlane(i))
        {
            if (bCeiling)
            {
                pPlane->vAddAreasOfKind(nCount, dArea, 1);
                pPlane->vAddAreasOfKind(nCount, dArea, 2);
            }
            else
                pPlane->vAddAreasOfKind(nCount, dArea, 0);
        }
    // Square millimetres to square metres: 2,500,000 becomes 2.5.
    return dArea / 1.0e6;
}

// The full area is summed plane by plane. The reduced one works on surfaces, asking each for its
// uncovered area with the whole list at hand.
double dSurfaceArea(CKapDoc* pDoc, bool bCeiling, bool bReduced)
{
    if (!bReduced)
        return dPlaneArea(pDoc, bCeiling);
    CObArray aSurfaces;
    // Both ceiling types go into one list before anything is measured, so that a surface of type 1
    // is also checked against those of type 2.
    if (bCeiling) {
        vGetRoofSurfacesOfType(pDoc, 1, aSurfaces);
        vGetRoofSurfacesOfType(pDoc, 2, aSurfaces);
    }
    else
        vGetRoofSurfacesOfType(pDoc, 0, aSurfaces);
    double dArea = 0.0;
    // The cast is unchecked and relies on vGetRoofSurfacesOfType putting nothing but roof surfaces
    // into the list.
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        dArea += static_cast<CRRoofSurface*>(aSurfaces[i])->dGetUncoveredArea(aSurfaces);
    return dArea / 1.0e6;
}

// A percentage, used as an addition of d * wastage / 100. Without brace settings nothing is added.
double dWastage(CKapDoc* pDoc)
{
    const CRBraceSettings* pSettings = pDoc->pGetBraceSettings();
    return pSettings != nullptr ? pSettings->m_dWastage : 0.0;
}

// The unit texts of kinds 1 to 21: 0 "m", 1 "m2", 2 pieces.
constexpr int anUnit[22] = {-1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 2, 2, 0, 0, 1, 1, 0, 1, 2, 2, 1};

} // namespace kvquorecords

using namespace kvquorecords;

// The copy constructor goes through here too, so a new field has to be added to this list or
// copies will lose it. The CObject base takes no part, as it cannot be assigned.
CRQuoRoof& CRQuoRoof::operator=(const CRQuoRoof& other)
{
    m_nKind = other.m_nKind;
    m_strDescription = other.m_strDescription;
    m_strAdjustment = other.m_strAdjustment;
    m_strUserUnit = other.m_strUserUnit;
    m_dUnitPrice = other.m_dUnitPrice;
    m_dFactorA = other.m_dFactorA;
    m_dFactorB = other.m_dFactorB;
    m_dValueD = other.m_dValueD;
    return *this;
}

void CRQuoRoof::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nKind << m_strDescription << m_strAdjustment << m_strUserUnit << m_dUnitPrice << m_dFactorA
           << m_dFactorB << m_dValueD;
        return;
    }
    ar >> m_nKind >> m_strDescription >> m_strAdjustment >> m_strUserUnit >> m_dUnitPrice >> m_dFactorA >> m_dFactorB;
    // Files before format 241 lack this value; clearing it first keeps an object that is read into
    // again from holding on to an old one.
    m_dValueD = 0.0;
    if (nGetArchiveFormat(ar) >= 241)
        ar >> m_dValueD;
}

int CRQuoRoof::nGetKind() const
{
    return m_nKind == -1 || m_nKind > nGetMaxQuoKind() ? nGetMaxQuoKind() : m_nKind;
}

// User-defined is held as -1 instead of 22, and nGetKind turns it back. The other methods test for
// that -1, so set the kind through here.
void CRQuoRoof::vSetKind(int nKind) { m_nKind = short(nKind == nGetMaxQuoKind() ? -1 : nKind); }

void CRQuoRoof::vSetUserUnit(const CString& strUnit)
{
    // Set the kind first: on a line of any other kind the call does nothing, since GetUnitText
    // takes the unit of kinds 1 to 21 from the table.
    if (m_nKind == -1)
        m_strUserUnit = strUnit;
}

CString CRQuoRoof::GetUnitText() const
{
    // This tests the stored number, so a user-defined line (-1) and a line of kind 0 both fall
    // through to the user's own text.
    if (m_nKind < 1 || m_nKind > 21)
        return m_strUserUnit;
    switch (anUnit[m_nKind]) {
    case 0: return "m";
    case 1: return "m2";
    default: return strLoadText(IDS_PCS);
    }
}

// Works from the kind passed in, not the line's own, so a quantity can be asked for without
// changing the line. The number of decimals matters beyond display, because dGetAdjustedQuantity
// reads this text back.
CString CRQuoRoof::GetQuantityText(int nKind) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Kind 0 and user-defined lie outside this range and have no quantity in the model.
    if (pDoc == nullptr || nKind < QUO_RIDGE || nKind > QUO_DECKING_AREA)
        return CString();
    const double m = nGetRoofCount(pDoc);
    CString s;
    auto fmt = [&s](const char* pszFormat, double d) { s.Format(pszFormat, d); };
    auto count = [&s](int n) { s.Format("%d", n); };
    switch (nKind) {
    case QUO_ROOF_SURFACE: fmt("%.3f", m * dSurfaceArea(pDoc, false, false)); break;
    case QUO_CEILING_SURFACE: fmt("%.3f", m * dSurfaceArea(pDoc, true, false)); break;
    case QUO_ROOF_SURFACE_REDUCED: fmt("%.3f", m * dSurfaceArea(pDoc, false, true)); break;
    case QUO_CEILING_SURFACE_REDUCED: fmt("%.3f", m * dSurfaceArea(pDoc, true, true)); break;
    // Timber bracing is whatever the other brace kinds do not claim, so a brace type missing from
    // bIsOtherBracing is counted here. With 10 percent wastage, 10,000 mm of braces become 11.00 m
    // per roof.
    case QUO_BRACING: {
        double dS = 0.0;
        vForEachBrace(pDoc, [&](CRBrace& brace) {
            if (!bIsOtherBracing(brace.m_nType))
                dS += brace.dGetLength();
        });
        fmt("%.2f", m * (dS + dS * dWastage(pDoc) / 100.0) / 1000.0);
        break;
    }
    case QUO_STEEL_BRACING: fmt("%.2f", m * dBraceLength(pDoc, 6, 7) / 1000.0); break;
    case QUO_STRONGBACK_BRIDGING: fmt("%.2f", m * dBraceLength(pDoc, 8) / 1000.0); break;
    case QUO_PLASTIC_SHOE: {
        int n = 0;
        CRTrussAr* pTrusses = pDoc->pGetTrussAr();
        // Only trusses of family 8 count, each with one shoe per end flag that is set: none, one
        // or two.
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i)); pTruss && pTruss->m_Type.m_nFamily == 8)
                n += (pTruss->bGetEndFlag(0) ? 1 : 0) + (pTruss->bGetEndFlag(1) ? 1 : 0);
        count(int(m) * n);
        break;
    }
    case QUO_RESTRAINT_STRAP_NUMBER: count(int(m) * nCountBracesOfType(9)); break;
    // Each strap counts 150 mm longer than it is modelled: three straps of 1000 mm give 3450 mm,
    // or 3.45 m per roof.
    case QUO_RESTRAINT_STRAP_LENGTH: fmt("%.2f", m * dBraceLength(pDoc, 9, -1, 150.0) / 1000.0); break;
    case QUO_RESTRAINT_STRAP_NOGGIN: fmt("%.2f", m * dBraceLength(pDoc, 10) / 1000.0); break;
    // An area, so the width enters as well. One panel of 2400 by 600 mm is 1.44 m2, and with 10
    // percent wastage 1.584, shown as 1.58.
    case QUO_PLYWOOD_BRACING: {
        double dP = 0.0;
        vForEachBrace(pDoc, [&](CRBrace& brace) {
            if (brace.m_nType == 17 || brace.m_nType == 18)
                dP += brace.dGetLength() * brace.m_dWidth;
        });
        fmt("%.2f", m * (dP + dP * dWastage(pDoc) / 100.0) / 1.0e6);
        break;
    }
    case QUO_PST_RESTRAINT_STRAP: count(int(m) * nCountBracesOfType(21)); break;
    case QUO_PFS_RESTRAINT_STRAP: count(int(m) * nCountBracesOfType(22)); break;
    // Gross area of the components, each converted to square metres before it is added; the brace
    // wastage does not apply.
    case QUO_DECKING_AREA: {
        double d = 0.0;
        CRObAr* pComponents = pDoc->pGetDeckingComponentAr();
        for (INT_PTR i = 0; i < pComponents->GetSize(); ++i)
            if (auto* p = dynamic_cast<CRDeckingComponent*>(pComponents->GetAt(i)))
                d += p->dGetWidth() * p->dGetLength() / 1.0e6;
        fmt("%.4f", m * d);
        break;
    }
    case QUO_RIDGE: {
        CRRidgeTotals ridges;
        vGetRidgeTotals(pDoc, ridges);
        fmt("%.3f", m * ridges.dRidge / 1000.0);
        break;
    }
    // One pass over the model yields all the edge totals, and the kind merely picks one.
    // Bargeboards follow the verge length, parapets the length against walls.
    case QUO_EAVES:
    case QUO_BARGEBOARD:
    case QUO_AGAINST_PARAPET: {
        CREdgeTotals edges;
        vGetEdgeTotals(pDoc, edges);
        const double d = nKind == QUO_EAVES ? edges.dEaves : nKind == QUO_BARGEBOARD ? edges.dVerge : edges.dAgainstWall;
        fmt("%.3f", m * d / 1000.0);
        break;
    }
    case QUO_HIP_RIDGE:
    case QUO_VALLEY: {
        double dHip = 0.0, dValley = 0.0;
        vGetHipValleyTotals(pDoc, dHip, dValley);
        fmt("%.3f", m * (nKind == QUO_HIP_RIDGE ? dHip : dValley) / 1000.0);
        break;
    }
    default: break;
    }
    return s;
}

// The quantity goes through its text, so pricing uses the rounded figure that is shown: 12.346 m
// of bracing counts as 12.35. A user-defined line has no text and starts from 0, so an addition
// alone makes up its quantity, while a factor leaves it at 0.
double CRQuoRoof::dGetAdjustedQuantity() const
{
    return dApplyAdjustment(std::atof(GetQuantityText(nGetKind())));
}

double CRQuoRoof::dApplyAdjustment(double dQuantity) const
{
    // The quotation sheet shows and takes an addition for the whole job and
    // keeps it per roof; a factor holds for any number of roofs.
    CString strAdjustment = m_strAdjustment;
    // Scales a local copy; the stored adjustment stays per roof. A factor must not be scaled, or
    // it would grow with the number of roofs.
    if (strAdjustment.Find('*') < 0)
        vScaleAdjustment(nGetRoofCount(pGetActiveDoc()), strAdjustment);
    return dApplyQuoAdjustment(dQuantity, strAdjustment);
}

double dApplyQuoAdjustment(double dQuantity, const CString& strAdjustment)
{
    // An asterisk anywhere in the text marks a factor, and it is removed because atof would stop
    // at it. For a quantity of 200, "*1.1" gives 220 and "-15" gives 185. An empty text adds 0,
    // whereas a lone "*" multiplies by 0.
    if (strAdjustment.Find('*') >= 0) {
        CString strFactor = strAdjustment;
        strFactor.Remove('*');
        return dQuantity * std::atof(strFactor);
    }
    return dQuantity + std::atof(strAdjustment);
}

CString CRQuoRoof::GetAdjustedQuantityText() const
{
    // Kind 0 shows an empty cell instead of "0.000".
    if (nGetKind() == 0)
        return CString();
    CString s;
    s.Format("%.3f", dGetAdjustedQuantity());
    return s;
}

double CRQuoRoof::dGetPrice() const
{
    if (nGetKind() == 0)
        return 0.0;
    const double q = dGetAdjustedQuantity();
    // Two parts, both per unit of quantity: the unit price and the product of the two factors. A
    // quantity of 10 at price 2 with factors 0.5 and 30 costs 20 + 150 = 170. With either factor
    // at its default of 0 the second part vanishes.
    return q * m_dUnitPrice + q * m_dFactorA * m_dFactorB;
}

bool CRQuoRoof::bGetStrapCounts(CStringArray& aNames, CWordArray& aCounts)
{
    CStringArray aCatalogue;
    if (!VantorLink::GetAllStrapNames(aCatalogue))
        return false;
    CKapDoc* pDoc = pGetActiveDoc();
    // The catalogue was found, so this still counts as success, but both arrays stay as they were
    // passed in.
    if (pDoc == nullptr)
        return true;
    // Results are appended behind what the arrays already hold. Names and counts line up by index
    // only if both arrays come in with equal length.
    const INT_PTR nFirst = aCounts.GetSize();
    aCounts.SetSize(nFirst + aCatalogue.GetSize());
    for (INT_PTR i = 0; i < aCatalogue.GetSize(); ++i) {
        aNames.Add(aCatalogue[i]);
        WORD nCount = 0;
        vForEachBrace(pDoc, [&](CRBrace& brace) {
            // A brace counts for a strap when its mark equals the catalogue name exactly. The
            // braces are walked once per strap name.
            if (brace.m_strMark == aCatalogue[i])
                ++nCount;
        });
        aCounts[nFirst + i] = nCount;
    }
    return true;
}

CRQuoTruss::CRQuoTruss(const CString& strMark, double d1, double d2, double d3, double d4, double d5, double d6,
                       double d7, double d8, double d9, double d10)
    : m_strMark(strMark), m_adValue {0.0, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10}
{
}

// The stream order is not the index order: value 10 follows value 3, and the values 4 to 7 and 8
// to 9 were placed behind it by later formats. Keep this order, and put any further field at the
// end behind a format check of its own.
void CRQuoTruss::Serialize(CArchive& ar)
{
    const int nFormat = nGetArchiveFormat(ar);
    double* v = m_adValue;
    if (ar.IsStoring()) {
        ar << m_strMark << v[1] << v[2] << v[3] << v[10];
        if (nFormat >= 428)
            ar << v[4] << v[5] << v[6] << v[7];
        if (nFormat >= 440)
            ar << v[8] << v[9];
        return;
    }
    ar >> m_strMark >> v[1] >> v[2];
    // Values a format lacks are not touched, so a newly created row keeps them at 0.
    if (nFormat >= 220)
        ar >> v[3];
    ar >> v[10];
    if (nFormat >= 428)
        ar >> v[4] >> v[5] >> v[6] >> v[7];
    if (nFormat >= 440)
        ar >> v[8] >> v[9];
}

void vGetQuoKindNames(CStringArray& aNames)
{
    aNames.RemoveAll();
    aNames.Add(strLoadText(IDS_NONE));
    // The position in the list equals the kind: 0 is the "none" text, 1 to 21 come from the
    // consecutive strings and 22 is user-defined. Callers may therefore use a kind directly as an
    // index.
    for (UINT i = 0; i < 21; ++i)
        aNames.Add(strLoadText(IDS_FIRST_KIND + i));
    aNames.Add(strLoadText(IDS_USER_DEFINED));
}

void vGetQuoKindOrder(CArray<int, int>& aOrder)
{
    // A rearrangement of all kinds from 0 to 22, each present once, that puts related ones
    // together, such as the four surface kinds 3, 9, 15 and 16. A kind added to EQuoKind needs a
    // place here too.
    static const int anOrder[] = {0, 1, 2, 3, 9, 15, 16, 4, 17, 5, 6, 7, 18, 8, 21, 10, 12, 13, 14, 11, 19, 20, 22};
    aOrder.RemoveAll();
    for (int n : anOrder)
        aOrder.Add(n);
}

int nGetQuoKindBitmapID(int nKind)
{
    switch (nKind) {
    case QUO_RIDGE: return 220;
    case QUO_EAVES: return 221;
    case QUO_ROOF_SURFACE: return 222;
    case QUO_BARGEBOARD:
    // Bargeboard and parapet share one picture.
    case QUO_AGAINST_PARAPET: return 223;
    case QUO_HIP_RIDGE: return 224;
    case QUO_VALLEY: return 225;
    case QUO_ROOF_SURFACE_REDUCED: return 996;
    default: return 0;
    }
}

// Counts in the active project and gives 0 without one. The result is for a single roof;
// GetQuantityText multiplies it by the number of roofs.
int nCountBracesOfType(short nType)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    CObArray aOfType;
    vCollectBracesOfType(*pDoc->pGetBraceAr(), nType, aOfType);
    return int(aOfType.GetSize());
}
