/*
 * Holds a wall's cross-section and moves it between memory, the binary document, the archive line
 * and the script. Everything rests on one flat array counted from the inside face: index 2n is the
 * gap before layer n and 2n + 1 its thickness, and the section queries add up parts of it. Both
 * readers fill that array, pass the texture through vSetTexture and end with vNormalize, which
 * cuts a firewall down to one layer. The binary form depends on the document's format version, so
 * its reading and writing branches must keep the same order and the same value sizes.
 */
#include "walls/RWallType.h"

#include "app/KapDoc.h"
#include "dialogs/DontShowAgainMsg.h"
#include "platform/afx/AfxArchive.h"
#include "script/RScriptOut.h"

#include <cmath>
#include <cstdlib>

// The schema number stays 1; Serialize tells the layouts apart by the document's format version
// instead.
IMPLEMENT_SERIAL(CRWallType, CObject, 1)

namespace {

const UINT nWallDefaultTextureString = 64292;
const UINT nWallTimberFrameNoteString = 33393;
const int nWallTimberFrameNoteFlag = 1;

// The first document format that holds each part. The last one, 151, matters only to the old
// layout, which ends before 152.
const short nWallLayersFormat = 152;
const short nWallSupportFormat = 153;
const short nWallTextureFormat = 164;
const short nWallTextureFactorFormat = 165;
const short nWallColorFormat = 417;
const short nWallConstructionFormat = 564;
const short nWallPlateFormat = 568;
const short nWallOldKindFormat = 151;

bool bWallNear(double a, double b) { return std::fabs(a - b) <= 0.1; }

} // namespace

CRWallType::CRWallType() = default;

// With a = 150 and b = 20 the layers become {20, 150}: the gap, then the thickness. The width is
// taken as given and not checked against their sum.
CRWallType::CRWallType(const CString& strName, double dWidth, double a, double b, int nKind)
    : m_strName(strName), m_dWidth(dWidth), m_nKind(nKind)
{
    m_arLayers.Add(b);
    m_arLayers.Add(a);
}

CRWallType::~CRWallType() = default;

// The other type must not be this one: the layers are emptied before they are copied.
void CRWallType::vAssign(const CRWallType& other)
{
    m_dWidth = other.m_dWidth;
    m_strName = other.m_strName;
    m_bSupport = other.m_bSupport;
    m_nKind = other.m_nKind;
    m_arLayers.RemoveAll();
    for (INT_PTR i = 0; i < other.m_arLayers.GetSize(); ++i)
        m_arLayers.Add(other.m_arLayers[i]);
    vSetTexture(other.m_strTexture);
    m_nTextureFactor = other.m_nTextureFactor;
    m_PrintColor = other.m_PrintColor;
    m_nConstruction = other.m_nConstruction;
    m_nCavityConstruction = other.m_nCavityConstruction;
    m_bMasonryAbove = other.m_bMasonryAbove;
    m_bCavityMasonryAbove = other.m_bCavityMasonryAbove;
    m_dWallPlateDepth = other.m_dWallPlateDepth;
}

CRWallType* CRWallType::pClone(const CRWallType* pOther)
{
    CRWallType* pType = new CRWallType;
    pType->vAssign(*pOther);
    pType->m_PrintColor = pOther->m_PrintColor;
    return pType;
}

CRWallType* CRWallType::pDuplicate(const CRWallType* pOther) { return pClone(pOther); }

void CRWallType::vCopyFrom(CRWallType* pTarget, const CRWallType* pSource) { pTarget->vAssign(*pSource); }

bool CRWallType::bIsIdentical(const CRWallType& other) const
{
    // The layer counts must be equal before the loop below, which uses the same index in both
    // arrays.
    if (m_strName != other.m_strName || !bWallNear(m_dWidth, other.m_dWidth) || m_bSupport != other.m_bSupport ||
        m_strTexture != other.m_strTexture || m_nTextureFactor != other.m_nTextureFactor ||
        m_nKind != other.m_nKind || m_arLayers.GetSize() != other.m_arLayers.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_arLayers.GetSize(); ++i)
        if (!bWallNear(m_arLayers[i], other.m_arLayers[i]))
            return false;
    return m_PrintColor.bEquals(other.m_PrintColor) && !bConstructionDiffers(other) &&
           bWallNear(m_dWallPlateDepth, other.m_dWallPlateDepth);
}

bool CRWallType::bConstructionDiffers(const CRWallType& other) const
{
    return m_nConstruction != other.m_nConstruction || m_nCavityConstruction != other.m_nCavityConstruction ||
           m_bMasonryAbove != other.m_bMasonryAbove || m_bCavityMasonryAbove != other.m_bCavityMasonryAbove;
}

// Only the four construction fields decide; a change of width, layers or plate depth alone gives
// false.
bool CRWallType::bTrussRelevantChange(const CRWallType* pType, const CRWallType* pOther)
{
    return pType->bConstructionDiffers(*pOther);
}

bool CRWallType::bStartWallUpdate(const CRWallType* pType) { return pType->bShowTimberFrameNote(); }

// True tells that one of the two constructions is timber frame, not how the user answered; the
// dialog's result is not used. Without an active document there is no note and the answer is
// false.
bool CRWallType::bShowTimberFrameNote() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr ||
        (m_nConstruction != CONSTRUCTION_TIMBER_FRAME && m_nCavityConstruction != CONSTRUCTION_TIMBER_FRAME))
        return false;
    CString strNote;
    strNote.LoadString(nWallTimberFrameNoteString);
    CDontShowAgainMsg msg(pDoc, nWallTimberFrameNoteFlag, strNote);
    msg.nDoModal();
    return true;
}

// Takes the values as they are, without vNormalize, so a firewall given two layers keeps them
// until that is called. Do not pass this type's own m_arLayers, which is emptied first.
void CRWallType::vSetGeometry(double dWidth, const CArray<double, double>& arLayers, int nKind)
{
    m_dWidth = dWidth;
    m_nKind = nKind;
    m_arLayers.RemoveAll();
    for (INT_PTR i = 0; i < arLayers.GetSize(); ++i)
        m_arLayers.Add(arLayers[i]);
}

void CRWallType::vSetTexture(const CString& strTexture)
{
    CString strDefault;
    strDefault.LoadString(nWallDefaultTextureString);
    // The default is kept as an empty string, so the stored value does not depend on the wording
    // of the resource text.
    m_strTexture = strTexture.CompareNoCase(strDefault) == 0 ? CString() : strTexture;
}

// {0, 100, 50, 120} becomes {0, 270} with support and {0, 100} without. A second call changes
// nothing, because only two values are left.
void CRWallType::vNormalize()
{
    if (m_nKind != KIND_FIREWALL || m_arLayers.GetSize() != 4)
        return;
    // The sum has to be taken before the cavity and the second layer are removed.
    if (m_bSupport)
        m_arLayers[1] = m_arLayers[1] + m_arLayers[2] + m_arLayers[3];
    m_arLayers.RemoveAt(2, 2);
    m_bSupport = false;
}

void CRWallType::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // When reading, an archive without a document counts as format 0, the oldest layout.
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    if (ar.IsStoring())
    {
        // The casts fix the size of each value in the file; the reading branch uses a short for
        // the kind and an int for the number of values to match.
        ar << m_strName << m_dWidth << (short)m_nKind << (int)m_arLayers.GetSize();
        for (INT_PTR i = 0; i < m_arLayers.GetSize(); ++i)
            ar << m_arLayers[i];
        ar << (short)(m_bSupport ? 1 : 0) << m_strTexture << (int)m_nTextureFactor;
        if (nFormat >= nWallConstructionFormat)
            ar << m_nConstruction << m_nCavityConstruction << (BYTE)(m_bMasonryAbove ? 1 : 0)
               << (BYTE)(m_bCavityMasonryAbove ? 1 : 0);
        if (nFormat >= nWallPlateFormat)
            ar << m_dWallPlateDepth;
        if (nFormat >= nWallColorFormat)
            m_PrintColor.Serialize(ar);
        return;
    }

    ar >> m_strName >> m_dWidth;
    // The type may already hold layers, and the values read below are appended.
    m_arLayers.RemoveAll();
    if (nFormat >= nWallLayersFormat)
    {
        short nKind = 0;
        int nValues = 0;
        ar >> nKind >> nValues;
        m_nKind = nKind;
        for (int i = 0; i < nValues; ++i)
        {
            double d = 0.0;
            ar >> d;
            m_arLayers.Add(d);
        }
        // Parts that the format does not have keep the value the type already had, which in a new
        // type is the default of the member.
        if (nFormat >= nWallSupportFormat)
        {
            short nSupport = 0;
            ar >> nSupport;
            m_bSupport = nSupport > 0;
        }
        if (nFormat >= nWallTextureFormat)
        {
            CString strTexture;
            ar >> strTexture;
            vSetTexture(strTexture);
        }
        if (nFormat >= nWallTextureFactorFormat)
        {
            int nFactor = 0;
            ar >> nFactor;
            m_nTextureFactor = nFactor;
        }
        if (nFormat >= nWallConstructionFormat)
        {
            BYTE byMasonry = 0, byCavityMasonry = 0;
            ar >> m_nConstruction >> m_nCavityConstruction >> byMasonry >> byCavityMasonry;
            m_bMasonryAbove = byMasonry != 0;
            m_bCavityMasonryAbove = byCavityMasonry != 0;
        }
        if (nFormat >= nWallPlateFormat)
            ar >> m_dWallPlateDepth;
    }
    else
    {
        // The old layout has just one layer, with the thickness before the gap, so the two are
        // swapped into array order as in the constructor.
        double a = 0.0, b = 0.0;
        ar >> a >> b;
        if (nFormat >= nWallOldKindFormat)
        {
            short nKind = 0;
            ar >> nKind;
            m_nKind = nKind;
        }
        m_arLayers.Add(b);
        m_arLayers.Add(a);
    }
    // Done for both layouts, so a firewall stored with two layers is cut to one on reading.
    vNormalize();
    // The colour is the last part in the file and must be read after all the others.
    if (nFormat >= nWallColorFormat)
        m_PrintColor.Serialize(ar);
}

const CRuntimeClass* CRWallTypeAr::pGetElementClass() const { return RUNTIME_CLASS(CRWallType); }

// Compares addresses: only the document's own list answers true, and another list read from the
// same archive does not.
bool CRWallTypeAr::bOwnsReadElements(const CArchive& ar) const
{
    auto* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    return pDoc != nullptr && this == pDoc->pGetWallTypeAr();
}

// With duplicate names the first one in the list wins; null entries are passed over.
CRWallType* CRWallTypeAr::pFind(const CString& strName) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRWallType* pType = GetAt(i); pType != nullptr && pType->m_strName == strName)
            return pType;
    return nullptr;
}

// Section queries -----------------------------------------------------------

double CRWallType::dGetLayerThickness(int nLayer) const
{
    if (nLayer < 0 || nLayer >= nGetLayerCount())
        return 0.0;
    return m_arLayers.GetAt(2 * nLayer + 1);
}

// Adds everything before the layer, its own gap included: in {10, 100, 50, 120} layer 1 starts at
// 10 + 100 + 50 = 160.
double CRWallType::dGetLayerStart(int nLayer) const
{
    double d = 0.0;
    for (int i = 0; i < 2 * nLayer + 1; ++i)
        d += m_arLayers.GetAt(i);
    return d;
}

// Leaves out the first gap but counts the cavity: {10, 100, 50, 120} gives 270.
double CRWallType::dGetStructureDepth() const
{
    double d = 0.0;
    for (INT_PTR i = 1; i < m_arLayers.GetSize(); ++i)
        d += m_arLayers.GetAt(i);
    return d;
}

// In {10, 100, 50, 120} this is 100 without support and 270 with it, where both layers and the
// cavity between them bear together. The array needs at least two values.
double CRWallType::dGetBearingDepth() const
{
    if (nGetLayerCount() < 2 || !m_bSupport)
        return m_arLayers.GetAt(1);
    return m_arLayers.GetAt(1) + m_arLayers.GetAt(2) + m_arLayers.GetAt(3);
}

// Zone 0 includes the gap before its layer, while zone 1 leaves out the cavity and takes the rest
// of the width. With {10, 100, 50, 120} and a width of 300 the zones are 110 and 140.
double CRWallType::dGetZoneWidth(int nZone) const
{
    const int nLayers = nGetLayerCount();
    if (nZone < 0 || nZone >= nLayers)
        return 0.0;
    if (nLayers == 1)
        return m_dWidth;
    if (nZone == 0)
        return m_arLayers.GetAt(0) + m_arLayers.GetAt(1);
    return m_dWidth - (m_arLayers.GetAt(0) + m_arLayers.GetAt(1) + m_arLayers.GetAt(2));
}

// Side 0 is the middle of the first layer, 2 its inner face, 3 the outer face of the bearing part
// and 4 the full width. For {10, 100, 50, 120} sides 0 and 2 give 60 and 10, and side 3 gives 110
// without support and 280 with it.
double CRWallType::dGetSideOffset(int nSide) const
{
    switch (nSide)
    {
    case 0:
        return m_arLayers.GetAt(0) + m_arLayers.GetAt(1) / 2.0;
    case 2:
        return m_arLayers.GetAt(0);
    case 3:
    {
        // Without support the outer leaf of a cavity wall carries nothing.
        if (m_arLayers.GetSize() == 4 && !m_bSupport)
            return m_arLayers.GetAt(0) + m_arLayers.GetAt(1);
        double d = 0.0;
        for (INT_PTR i = 0; i < m_arLayers.GetSize(); ++i)
            d += m_arLayers.GetAt(i);
        return d;
    }
    case 4:
        return m_dWidth;
    default:
        return 0.0;
    }
}

// Sides 2 and 3 are the faces of the given layer. Side 0 is the middle of the whole structure
// whatever the layer, 145 for {10, 100, 50, 120}, where dGetSideOffset takes the middle of the
// first layer.
double CRWallType::dGetLayerSideOffset(int nLayer, int nSide) const
{
    switch (nSide)
    {
    case 0:
        return m_arLayers.GetAt(0) + dGetStructureDepth() / 2.0;
    case 2:
        return dGetLayerStart(nLayer);
    case 3:
        return dGetLayerStart(nLayer) + dGetLayerThickness(nLayer);
    case 4:
        return m_dWidth;
    default:
        return 0.0;
    }
}

// Archive line and script -----------------------------------------------------

namespace {

const UINT nWallArchiveFormatString = 62278;

// Empty parts count: the texture part of a line may be empty.
CStringArray& SplitKeepingEmpty(const CString& strText, char chSeparator, CStringArray& aParts)
{
    aParts.RemoveAll();
    int iStart = 0;
    for (;;)
    {
        const int iSep = strText.Find(chSeparator, iStart);
        if (iSep < 0)
        {
            // The rest after the last separator is added even when empty, so the result has at
            // least one part: "a||b" gives three, and an empty text gives one.
            aParts.Add(strText.Mid(iStart));
            return aParts;
        }
        aParts.Add(strText.Mid(iStart, iSep - iStart));
        iStart = iSep + 1;
    }
}

CString strItem(const CStringArray& aItems, INT_PTR i)
{
    CString str = aItems.GetAt(i);
    str.Trim();
    return str;
}

// The leading decimal number of an item, 0 without one.
double dItem(const CStringArray& aItems, INT_PTR i) { return std::strtod((LPCTSTR)strItem(aItems, i), nullptr); }
int nItem(const CStringArray& aItems, INT_PTR i) { return (int)std::strtol((LPCTSTR)strItem(aItems, i), nullptr, 10); }

} // namespace

// Three parts divided by bars: section, texture, construction. bReadArchiveLine finds the values
// by position, so both must change together. The type needs at least one layer.
CString CRWallType::strGetArchiveLine() const
{
    CString strLine;
    strLine.Format(nWallArchiveFormatString, (LPCTSTR)m_strName, m_dWidth, m_arLayers.GetAt(1), m_arLayers.GetAt(0),
                   m_nKind);
    // As with the first layer, the thickness goes before the gap, the reverse of the array order.
    if (m_arLayers.GetSize() > 3)
        strLine.AppendFormat(",%f,%f,%d", m_arLayers.GetAt(3), m_arLayers.GetAt(2), m_bSupport ? 1 : 0);
    strLine += "|";
    if (!m_strTexture.IsEmpty())
        strLine.AppendFormat("%s,%d", (LPCTSTR)m_strTexture, m_nTextureFactor);
    strLine.AppendFormat("|%d,%d,%d,%d,%f", (int)m_nConstruction, m_bMasonryAbove ? 1 : 0, (int)m_nCavityConstruction,
                         m_bCavityMasonryAbove ? 1 : 0, m_dWallPlateDepth);
    return strLine;
}

// Both checks come before the first assignment, so a refused line changes nothing. Everything
// after the fourth value is optional, and what a shorter line lacks keeps its present value.
bool CRWallType::bReadArchiveLine(const CString& strLine)
{
    CStringArray aParts, aItems;
    SplitKeepingEmpty(strLine, '|', aParts);
    if (aParts.GetSize() == 0)
        return false;
    SplitKeepingEmpty(aParts[0], ',', aItems);
    if (aItems.GetSize() < 4)
        return false;
    m_strName = strItem(aItems, 0);
    m_dWidth = dItem(aItems, 1);
    m_arLayers.RemoveAll();
    m_arLayers.Add(dItem(aItems, 2));
    // The thickness comes first in the line, so the gap is put in front of it: 150 and 20 give
    // {20, 150}.
    m_arLayers.InsertAt(0, dItem(aItems, 3));
    if (aItems.GetSize() >= 5)
        m_nKind = nItem(aItems, 4);
    if (aItems.GetSize() >= 8)
    {
        m_arLayers.Add(dItem(aItems, 5));
        // The second gap goes between the two layers: 120 and then 50 turn {20, 150} into {20,
        // 150, 50, 120}.
        m_arLayers.InsertAt(2, dItem(aItems, 6));
        m_bSupport = nItem(aItems, 7) != 0;
    }
    // An empty texture part leaves both the texture and its factor as they are.
    if (aParts.GetSize() > 1 && !aParts[1].IsEmpty())
    {
        SplitKeepingEmpty(aParts[1], ',', aItems);
        vSetTexture(strItem(aItems, 0));
        m_nTextureFactor = aItems.GetSize() > 1 ? nItem(aItems, 1) : nGetDefaultTextureFactor();
    }
    if (aParts.GetSize() > 2)
    {
        SplitKeepingEmpty(aParts[2], ',', aItems);
        // The construction values are taken all together or not at all.
        if (aItems.GetSize() >= 5)
        {
            m_nConstruction = (short)nItem(aItems, 0);
            m_bMasonryAbove = nItem(aItems, 1) != 0;
            m_nCavityConstruction = (short)nItem(aItems, 2);
            m_bCavityMasonryAbove = nItem(aItems, 3) != 0;
            m_dWallPlateDepth = dItem(aItems, 4);
        }
    }
    vNormalize();
    return true;
}

void CRWallType::vWriteScript(CRScriptOut& out)
{
    CString strLine;
    strLine.Format("NewWallTypeEx %d,%.2f,%.2f,%.2f,\"%s\"", m_nKind, m_dWidth, m_arLayers.GetAt(1), m_arLayers.GetAt(0),
                   (LPCTSTR)m_strName);
    // Here the second gap goes before its thickness, unlike in the archive line and unlike the
    // first layer's pair above.
    if (nGetLayerCount() >= 2)
        strLine.AppendFormat(",1,%.2f,%.2f,%d", m_arLayers.GetAt(2), m_arLayers.GetAt(3), m_bSupport ? 1 : 0);
    // The line is passed as an argument and not as the format, so a percent sign in the name does
    // no harm.
    out.vWriteLine("%s", (LPCTSTR)strLine);
}

double CRWallType::dGetLeafDepth() const
{
    // The leaf a floor bears on is the bearing part of the section; a type
    // without layers has none.
    return nGetLayerCount() > 0 ? dGetBearingDepth() : 0.0;
}
