/*
 * Builds the tree of drawing objects and writes it out as DXF groups, a code and a value at a
 * time. An object joins its owner's list of children when it is constructed, and the owner deletes
 * it. Writing goes down the same tree through the virtual vWrite, with the output and the shared
 * defaults held by the CDXFFile each object points to. Entities begin with bWriteCommon and table
 * entries with vWriteEntryStart, and add their own groups after it. Objects refer to each other in
 * the output by handle or by name, and the order of the calls is the order of the groups in the
 * file.
 */
#include "kapdxf/DxfObject.h"

#include "kapdxf/DxfFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace KapDxfObjects {

// The very value, sign included: -0.0 is written "-0.0", so only +0.0 may
// take the fixed text of a zero.
static inline bool bExactly(double dValue, double dConstant)
{
    return std::bit_cast<uint64_t>(dValue) == std::bit_cast<uint64_t>(dConstant);
}

// The direction (0, 0, 1), for which vWriteExtrusion has a fixed text.
static inline bool bUnitNormal(const CGPoint3D& pt)
{
    return bExactly(pt.x, 0.0) && bExactly(pt.y, 0.0) && bExactly(pt.z, 1.0);
}

} // namespace KapDxfObjects

// The handle is taken at once, so pWriter must not be null. With an owner given, the new object
// belongs to it and has to come from new, because the owner's destructor deletes it.
CDXFObject::CDXFObject(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName, LPCTSTR pszRecordWord)
    : m_nHandle(pWriter->nTakeHandle()), m_strName(pszName), m_pszRecordWord(pszRecordWord),
      m_pOwner(pOwner), m_pWriter(pWriter)
{
    if (pOwner)
        pOwner->m_aChildren.push_back(this);
}

// A child does not take itself off its owner's list. Deleting one directly would make the owner
// delete it again; vRemoveChild does both steps.
CDXFObject::~CDXFObject()
{
    for (CDXFObject* pChild : m_aChildren)
        delete pChild;
}

// Returns the first match in order of creation, ignoring case, so of two children with the same
// name the later one is not reached.
CDXFObject* CDXFObject::pFindChild(LPCTSTR pszName) const
{
    for (CDXFObject* pChild : m_aChildren)
        if (pChild->m_strName.CompareNoCase(pszName) == 0)
            return pChild;
    return nullptr;
}

CDXFObject* CDXFObject::pGetChild(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_aChildren.size())
        return nullptr;
    return m_aChildren[nIndex];
}

// Later children move down by one index. Pointers to the removed child held elsewhere, such as an
// entity's layer, are not reset.
void CDXFObject::vRemoveChild(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_aChildren.size())
        return;
    delete m_aChildren[nIndex];
    m_aChildren.erase(m_aChildren.begin() + nIndex);
}

void CDXFObject::vWriteChildren()
{
    for (CDXFObject* pChild : m_aChildren)
        pChild->vWrite();
}

// An object without an owner names "0" as its owner. The code of its own handle is a parameter
// because dimension styles use 105.
void CDXFObject::vWriteHandleAndOwner(int nHandleCode)
{
    m_pWriter->vWriteHandle(nHandleCode, m_nHandle);
    if (m_pOwner)
        m_pWriter->vWriteHandle(330, m_pOwner->m_nHandle);
    else
        m_pWriter->vWriteString(330, "0");
}

// ---- entities ----

CDXFEntity::CDXFEntity(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszRecordWord)
    : CDXFObject(pWriter, pOwner, "", pszRecordWord), m_pLayer(pWriter->pGetLayer0()),
      m_pLineType(pWriter->pGetByLayer())
{
    m_ptExtrusion.z = 1.0;
}

// Turns a percentage into the value of group 440 or 1071. At 0 the added part is 255, giving
// 33554687; at 50 it is 127.5, cut to 127, giving 33554559. 100 and negative values have fixed
// results and do not go through the formula.
int CDXFEntity::nTransparencyCode(int nPercent)
{
    if (nPercent == 100)
        return 16777216;
    if (nPercent < 0)
        return 33554433;
    return 33554432 + (int)std::trunc((100 - nPercent) * 255 / 100.0);
}

// Writes the groups that entities share. It returns false before any output when the owner is not
// a layout, and the caller must then write nothing, or its groups would be attached to the record
// before.
bool CDXFEntity::bWriteCommon()
{
    CDXFLayout* pLayout = m_pOwner ? m_pOwner->pAsLayout() : nullptr;
    if (!pLayout)
        return false;
    CDXFFile* w = m_pWriter;
    w->vWriteString(0, m_pszRecordWord);
    w->vWriteHandle(5, m_nHandle);
    // 0 means that the layout has no block record.
    unsigned nRecord = pLayout->nGetBlockRecordHandle();
    if (nRecord)
        w->vWriteHandle(330, nRecord);
    else
        w->vWriteString(330, "0");
    if (pLayout->m_bPaperSpace)
        w->vWriteFixed("100\r\nAcDbEntity\r\n67\r\n1\r\n");
    else
        w->vWriteFixed("100\r\nAcDbEntity\r\n67\r\n0\r\n");
    w->vWriteString(8, m_pLayer ? (LPCTSTR)m_pLayer->strGetName() : "");
    w->vWriteInt(62, m_nColor);
    // A negative transparency leaves group 440 out.
    if (m_nTransparency >= 0)
        w->vWriteInt(440, nTransparencyCode(m_nTransparency));
    // Nearly every entity is drawn in the line type of its layer, the entry
    // the writer makes at open under the name "ByLayer".
    if (m_pLineType && m_pLineType == w->pGetByLayer())
        w->vWriteFixed("6\r\nByLayer\r\n");
    else
        w->vWriteString(6, m_pLineType ? (LPCTSTR)m_pLineType->strGetName() : "");
    // The usual values go out as one piece of text. It must keep the same groups in the same order
    // as the three calls below, which handle all other values.
    if (m_nLineWeight == -1 && KapDxfObjects::bExactly(m_dLineTypeScale, 1.0) && m_bVisible)
    {
        w->vWriteFixed("370\r\n-1\r\n48\r\n1.0\r\n60\r\n0\r\n");
        return true;
    }
    w->vWriteInt(370, m_nLineWeight);
    w->vWriteReal(48, m_dLineTypeScale);
    w->vWriteInt(60, m_bVisible ? 0 : 1);
    return true;
}

void CDXFEntity::vWriteExtrusion()
{
    if (KapDxfObjects::bUnitNormal(m_ptExtrusion))
        m_pWriter->vWriteFixed("210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n");
    else
        m_pWriter->vWritePoint(210, m_ptExtrusion);
}

void CDXFEntity::vWriteThickness(double dThickness)
{
    if (KapDxfObjects::bExactly(dThickness, 0.0))
        m_pWriter->vWriteFixed("39\r\n0.0\r\n");
    else
        m_pWriter->vWriteReal(39, dThickness);
}

void CDXFEntity::vWrite()
{
    bWriteCommon();
}

void CDXFLine::vWrite()
{
    // The same test opens the other entities: without the common part there is no record for these
    // groups to belong to.
    if (!bWriteCommon())
        return;
    CDXFFile* w = m_pWriter;
    w->vWriteFixed("100\r\nAcDbLine\r\n");
    w->vWritePoint(10, m_ptStart);
    w->vWritePoint(11, m_ptEnd);
    vWriteThickness(m_dThickness);
    vWriteExtrusion();
}

void CDXFCircle::vWrite()
{
    if (!bWriteCommon())
        return;
    CDXFFile* w = m_pWriter;
    w->vWriteFixed("100\r\nAcDbCircle\r\n");
    w->vWritePoint(10, m_ptCenter);
    w->vWriteReal(40, m_dRadius);
    vWriteThickness(m_dThickness);
    vWriteExtrusion();
}

// An arc is written as a circle part followed by an arc part. The angles have to come after the
// AcDbArc marker, as the marker decides which part a group belongs to.
void CDXFArc::vWrite()
{
    if (!bWriteCommon())
        return;
    CDXFFile* w = m_pWriter;
    w->vWriteFixed("100\r\nAcDbCircle\r\n");
    vWriteThickness(m_dThickness);
    w->vWritePoint(10, m_ptCenter);
    w->vWriteReal(40, m_dRadius);
    vWriteExtrusion();
    w->vWriteFixed("100\r\nAcDbArc\r\n");
    w->vWriteReal(50, m_dStartAngle);
    w->vWriteReal(51, m_dEndAngle);
}

void CDXFEllipse::vWrite()
{
    if (!bWriteCommon())
        return;
    CDXFFile* w = m_pWriter;
    w->vWriteString(100, "AcDbEllipse");
    w->vWritePoint(10, m_ptCenter);
    w->vWritePoint(11, m_ptMajorAxis);
    w->vWriteReal(40, m_dRatio);
    w->vWriteReal(41, m_dStart);
    w->vWriteReal(42, m_dEnd);
}

void CDXFText::vWrite()
{
    // The style is tested before bWriteCommon, so a text without one leaves no half-written
    // record. Further down its name is used without a check.
    if (!m_pStyle || !bWriteCommon())
        return;
    CDXFFile* w = m_pWriter;
    w->vWriteFixed("100\r\nAcDbText\r\n");
    w->vWriteString(1, m_strText);
    // The insertion point is also the second alignment point: its values
    // are formatted once for both.
    char aszPoint[3][nDXFRealMax];
    const double adPoint[3] = {m_ptInsert.x, m_ptInsert.y, m_ptInsert.z};
    size_t anLength[3];
    for (int i = 0; i < 3; i++)
    {
        anLength[i] = (size_t)nDXFFormatReal(aszPoint[i], adPoint[i]);
        // The codes run 10, 20, 30 here and 11, 21, 31 for the second point.
        w->vWriteFormatted(10 + 10 * i, aszPoint[i], anLength[i]);
    }
    w->vWriteReal(40, m_dHeight);
    w->vWriteReal(41, m_dWidthFactor);
    w->vWriteReal(50, m_dRotation);
    w->vWriteReal(51, m_dObliqueAngle);
    w->vWriteString(7, m_pStyle->strGetName());
    for (int i = 0; i < 3; i++)
        w->vWriteFormatted(11 + 10 * i, aszPoint[i], anLength[i]);
    vWriteExtrusion();
    w->vWriteInt(71, m_nGenerationFlags);
    w->vWriteInt(72, m_nHorizontalJustification);
    // The marker appears a second time because the vertical justification belongs to a second
    // AcDbText part.
    w->vWriteFixed("100\r\nAcDbText\r\n");
    w->vWriteInt(73, m_nVerticalJustification);
}

CDXFPolyline::CDXFPolyline(CDXFFile* pWriter, CDXFObject* pOwner)
    : CDXFEntity(pWriter, pOwner, "POLYLINE"), m_endSequence(pWriter)
{
    // The end sequence is a member, so it must not be among the children, which the destructor
    // deletes. It gets a pointer to the polyline to find its layer, and vWrite writes it
    // separately.
    m_endSequence.vSetOwnerPointer(this);
}

bool CDXFPolyline::bWriteStart()
{
    if (!bWriteCommon())
        return false;
    CDXFFile* w = m_pWriter;
    // The point in the header is a fixed zero; the real positions are in the vertices.
    w->vWriteFixed("100\r\nAcDb3dPolyline\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n");
    w->vWriteInt(70, m_nFlags);
    w->vWriteInt(75, m_nSurfaceType);
    vWriteExtrusion();
    return true;
}

// The vertices and SEQEND belong to the header before them, so all of them are left out when the
// header cannot be written.
void CDXFPolyline::vWrite()
{
    if (!bWriteStart())
        return;
    vWriteChildren();
    m_endSequence.vWrite();
}

// Layer and colour come from the owning polyline at the time of writing, so a later change to the
// polyline reaches its vertices. Without an entity as owner the layer name is empty and the colour
// is 7.
void CDXFVertex::vWrite()
{
    CDXFFile* w = m_pWriter;
    CDXFEntity* pOwner = m_pOwner ? m_pOwner->pAsEntity() : nullptr;
    w->vWriteFixed("0\r\nVERTEX\r\n");
    w->vWriteHandle(5, m_nHandle);
    w->vWriteFixed("100\r\nAcDbEntity\r\n");
    w->vWriteString(8, pOwner && pOwner->m_pLayer ? (LPCTSTR)pOwner->m_pLayer->strGetName() : "");
    w->vWriteInt(62, pOwner ? pOwner->m_nColor : 7);
    w->vWriteFixed("100\r\nAcDbVertex\r\n100\r\nAcDb3dPolylineVertex\r\n");
    w->vWritePoint(10, m_pt);
    w->vWriteInt(70, m_nFlags);
}

void CDXFEndSequence::vWrite()
{
    CDXFFile* w = m_pWriter;
    CDXFEntity* pOwner = m_pOwner ? m_pOwner->pAsEntity() : nullptr;
    w->vWriteFixed("0\r\nSEQEND\r\n");
    w->vWriteHandle(5, m_nHandle);
    w->vWriteFixed("100\r\nAcDbEntity\r\n");
    w->vWriteString(8, pOwner && pOwner->m_pLayer ? (LPCTSTR)pOwner->m_pLayer->strGetName() : "");
}

// ---- tables ----

void CDXFTable::vWrite()
{
    CDXFFile* w = m_pWriter;
    w->vWriteString(0, "TABLE");
    w->vWriteString(2, m_strName);
    w->vWriteHandle(5, m_nHandle);
    w->vWriteInt(330, 0);
    w->vWriteString(100, "AcDbSymbolTable");
    w->vWriteInt(70, nGetChildCount());
    if (m_strName == "DIMSTYLE")
        w->vWriteString(100, "AcDbDimStyleTable");
    // Table entries are themselves derived from CDXFTable, and each kind overrides vWrite, so this
    // call writes an entry and not a nested table.
    for (CDXFObject* pChild : m_aChildren)
        if (dynamic_cast<CDXFTable*>(pChild))
            pChild->vWrite();
    w->vWriteString(0, "ENDTAB");
}

// Writes the start of a table entry, up to its name. Entries with a group 70 of their own pass
// false and write it themselves; passing true as well would put the group there twice.
void CDXFTable::vWriteEntryStart(bool bWriteFlags0, int nHandleCode)
{
    CDXFFile* w = m_pWriter;
    w->vWriteString(0, strGetTypeName());
    vWriteHandleAndOwner(nHandleCode);
    w->vWriteString(100, "AcDbSymbolTableRecord");
    w->vWriteString(100, strGetSubclassMarker());
    w->vWriteString(2, m_strName);
    if (bWriteFlags0)
        w->vWriteInt(70, 0);
}

void CDXFAppRegistry::vWrite()
{
    vWriteEntryStart(true);
}

CDXFViewportTable::CDXFViewportTable(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName)
    : CDXFTable(pWriter, pOwner, pszName)
{
    m_ptUpperRight = {1.0, 1.0};
    m_ptSnapSpacing = {0.5, 0.5};
    m_ptGridSpacing = {10.0, 10.0};
    // With the target at the origin this looks straight down the z axis.
    m_ptViewPoint.z = 1.0;
}

void CDXFViewportTable::vWrite()
{
    vWriteEntryStart(true);
    CDXFFile* w = m_pWriter;
    w->vWritePoint2D(10, m_ptLowerLeft);
    w->vWritePoint2D(11, m_ptUpperRight);
    // The view centre as the file has always carried it: x from lower-left
    // minus upper-right, y the other way round.
    w->vWriteReal(12, m_ptLowerLeft.x - m_ptUpperRight.x);
    w->vWriteReal(22, m_ptUpperRight.y - m_ptLowerLeft.y);
    w->vWritePoint2D(13, m_ptSnapBase);
    w->vWritePoint2D(14, m_ptSnapSpacing);
    w->vWritePoint2D(15, m_ptGridSpacing);
    // The view direction is the view point minus the target: (0, 0, 1) seen from a target at (0,
    // 0, 0) gives (0, 0, 1). Moving just one of the two points therefore turns the view.
    w->vWriteReal(16, m_ptViewPoint.x - m_ptTarget.x);
    w->vWriteReal(26, m_ptViewPoint.y - m_ptTarget.y);
    w->vWriteReal(36, m_ptViewPoint.z - m_ptTarget.z);
    w->vWritePoint(17, m_ptTarget);
}

CDXFLineType::CDXFLineType(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName, LPCTSTR pszDescription,
                           const double* pdElements, int nElements, int nFlags)
    : CDXFTable(pWriter, pOwner, pszName), m_strDescription(pszDescription), m_nFlags(nFlags)
{
    // The elements are copied, so the caller's array need not outlive the call. A null pattern or
    // a count of 0 or less leaves the list empty, which is the solid line.
    if (pdElements && nElements > 0)
        m_adElements.assign(pdElements, pdElements + nElements);
}

// Null or a negative count is taken as solid, as in the constructor. Elements are compared without
// tolerance, so 0.5 and 0.5001 make two line types.
bool CDXFLineType::bHasPattern(const double* pdElements, int nElements) const
{
    if (!pdElements || nElements < 0)
        nElements = 0;
    if ((int)m_adElements.size() != nElements)
        return false;
    for (int i = 0; i < nElements; i++)
        if (m_adElements[i] != pdElements[i])
            return false;
    return true;
}

// Elements may be negative, so their sizes are added: {0.5, -0.25} has a length of 0.75, not 0.25.
double CDXFLineType::dGetTotalLength() const
{
    double dTotal = 0.0;
    for (double d : m_adElements)
        dTotal += std::fabs(d);
    return dTotal;
}

void CDXFLineType::vWrite()
{
    vWriteEntryStart(false);
    CDXFFile* w = m_pWriter;
    w->vWriteInt(70, m_nFlags);
    w->vWriteString(3, m_strDescription);
    w->vWriteInt(72, 65);
    // This count must agree with the pairs of groups 49 and 74 that follow; both come from
    // m_adElements.
    w->vWriteInt(73, (int)m_adElements.size());
    w->vWriteReal(40, dGetTotalLength());
    for (double d : m_adElements)
    {
        w->vWriteReal(49, d);
        w->vWriteInt(74, 0);
    }
}

void CDXFLayer::vWrite()
{
    // A layer without a line type is left out of the file altogether, although entities may still
    // name it.
    if (!m_pLineType)
        return;
    vWriteEntryStart(false);
    CDXFFile* w = m_pWriter;
    // Locked and frozen add up: both together give 5.
    w->vWriteInt(70, (m_bLocked ? 4 : 0) + (m_bFrozen ? 1 : 0));
    // A layer that is off is marked by a negative colour, so colour 7 is written as -7.
    w->vWriteInt(62, m_bOn ? m_nColor : -m_nColor);
    w->vWriteString(6, m_pLineType->strGetName());
    w->vWriteInt(290, m_bPlot ? 1 : 0);
    w->vWriteInt(370, m_nLineWeight);
    w->vWriteString(390, "0");
    if (m_nTransparency > 0)
    {
        // Group 1001 names the application whose data follows, so it has to come before the value
        // in 1071.
        w->vWriteString(1001, "AcCmTransparency");
        w->vWriteInt(1071, CDXFEntity::nTransparencyCode(m_nTransparency));
    }
}

void CDXFTextStyle::vWrite()
{
    vWriteEntryStart(false);
    CDXFFile* w = m_pWriter;
    w->vWriteString(3, m_strFontFile);
    w->vWriteInt(70, m_bVertical ? 4 : 0);
    w->vWriteInt(71, m_bBackwards ? 2 : (m_bUpsideDown ? 4 : 0));
    w->vWriteReal(40, m_dFixedHeight);
    w->vWriteReal(41, m_dWidthFactor);
    w->vWriteReal(42, m_dFixedHeight);
    w->vWriteReal(50, m_dObliqueAngle);
}

void CDXFDimStyle::vWrite()
{
    // Dimension styles carry their handle under 105 where other entries use 5, the code 5 having
    // another meaning there.
    vWriteEntryStart(true, 105);
    CDXFFile* w = m_pWriter;
    w->vWriteString(3, "<>");
    w->vWriteReal(40, 1.0);
    w->vWriteReal(41, 0.18);
    w->vWriteReal(42, 0.0625);
    w->vWriteReal(43, 0.38);
    w->vWriteReal(44, 0.18);
    w->vWriteReal(46, 0.0);
    w->vWriteInt(73, 0);
    w->vWriteInt(74, 0);
    w->vWriteInt(75, 0);
    w->vWriteInt(76, 0);
    w->vWriteInt(77, 1);
    w->vWriteReal(140, 0.18);
    w->vWriteReal(141, 0.09);
    w->vWriteReal(147, 0.09);
    w->vWriteInt(173, 0);
    w->vWriteInt(176, 0);
    w->vWriteInt(177, 0);
    w->vWriteInt(178, 0);
    w->vWriteInt(179, 0);
    w->vWriteInt(271, 2);
    w->vWriteInt(275, 0);
    // The decimal separator goes out as its character code, 46 for the full stop.
    w->vWriteInt(278, '.');
    w->vWriteInt(280, 0);
    if (m_pTextStyle)
        w->vWriteHandle(340, m_pTextStyle->nGetHandle());
    // Arrow blocks are referred to only when one is set.
    if (m_pArrowBlock)
        w->vWriteHandle(342, m_pArrowBlock->nGetHandle());
    if (m_pArrowBlock1)
        w->vWriteHandle(343, m_pArrowBlock1->nGetHandle());
    if (m_pArrowBlock2)
        w->vWriteHandle(344, m_pArrowBlock2->nGetHandle());
    if (m_pDimLineType)
        w->vWriteHandle(345, m_pDimLineType->nGetHandle());
    if (m_pExtLine1Type)
        w->vWriteHandle(346, m_pExtLine1Type->nGetHandle());
    if (m_pExtLine2Type)
        w->vWriteHandle(347, m_pExtLine2Type->nGetHandle());
    w->vWriteInt(371, -2);
    w->vWriteInt(372, -2);
}

void CDXFBlockRecord::vWrite()
{
    vWriteEntryStart(false);
    CDXFFile* w = m_pWriter;
    if (m_pLayout)
        w->vWriteHandle(340, m_pLayout->nGetHandle());
    else
        w->vWriteString(340, "0");
    // The empty test comes first because the next one reads the first character. Names starting
    // with '*', such as the paper space blocks, get no unit or scaling groups, and neither do
    // files of a version below 3.
    if (!m_strName.IsEmpty() && m_strName[0] != '*' && w->nGetVersion() >= 3)
    {
        w->vWriteInt(70, m_nInsertionUnits);
        w->vWriteInt(280, m_bExplodable ? 1 : 0);
        w->vWriteInt(281, m_bScalable ? 1 : 0);
    }
}

// ---- blocks, dictionaries, layouts ----

void CDXFBlock::vWrite()
{
    // Without a block record as owner nothing is written, since the start and the end of the block
    // both refer to its handle.
    CDXFBlockRecord* pRecord = dynamic_cast<CDXFBlockRecord*>(m_pOwner);
    if (!pRecord)
        return;
    CDXFFile* w = m_pWriter;
    w->vWriteString(0, "BLOCK");
    w->vWriteHandle(5, m_nHandle);
    w->vWriteHandle(330, pRecord->nGetHandle());
    w->vWriteString(100, "AcDbEntity");
    // "*Paper_Space" is itself 12 characters long, so the test holds for "*Paper_Space0" but not
    // for the bare name. It also needs the layout, from which the contents are taken below.
    bool bPaperSpaceBlock = m_strName.GetLength() > 12 && m_strName.Left(12) == "*Paper_Space" && pRecord->m_pLayout;
    if (bPaperSpaceBlock)
        w->vWriteInt(67, pRecord->m_pLayout->m_bPaperSpace ? 1 : 0);
    w->vWriteString(8, m_pLayer ? (LPCTSTR)m_pLayer->strGetName() : "");
    w->vWriteString(100, "AcDbBlockBegin");
    w->vWriteString(2, m_strName);
    // The 2 is added, not combined bit by bit: m_nFlags must not contain it already, or 2 + 2
    // would give 4.
    w->vWriteInt(70, m_nFlags + (m_aAttributeDefinitions.empty() ? 0 : 2));
    w->vWritePoint(10, m_ptBase);
    w->vWriteString(3, m_strName);
    if (bPaperSpaceBlock)
    {
        // Here the contents come from the layout, its viewport first and then its children; other
        // blocks write their own m_aEntities.
        if (pRecord->m_pLayout->m_pViewport)
            pRecord->m_pLayout->m_pViewport->vWrite();
        pRecord->m_pLayout->vWriteChildren();
    }
    else
    {
        for (CDXFEntity* pEntity : m_aEntities)
            pEntity->vWrite();
    }
    w->vWriteString(0, "ENDBLK");
    // The block end is written out here and not by a vWrite of its own; m_blockEnd supplies the
    // handle and the layer.
    w->vWriteHandle(5, m_blockEnd.nGetHandle());
    w->vWriteHandle(330, pRecord->nGetHandle());
    w->vWriteString(100, "AcDbEntity");
    w->vWriteString(8, m_blockEnd.m_pLayer ? (LPCTSTR)m_blockEnd.m_pLayer->strGetName() : "");
    w->vWriteString(100, "AcDbBlockEnd");
}

void CDXFDictionary::vWrite()
{
    CDXFFile* w = m_pWriter;
    w->vWriteString(0, "DICTIONARY");
    vWriteHandleAndOwner();
    w->vWriteString(100, "AcDbDictionary");
    w->vWriteInt(280, m_bHardOwner ? 1 : 0);
    w->vWriteInt(281, m_nCloning);
    // Lists name and handle of each child as a pair. The children's own records are not written by
    // this method.
    for (CDXFObject* pChild : m_aChildren)
    {
        w->vWriteString(3, pChild->strGetName());
        w->vWriteHandle(350, pChild->nGetHandle());
    }
}

CDXFLayout::CDXFLayout(CDXFFile* pWriter, CDXFObject* pOwner, LPCTSTR pszName)
    : CDXFObject(pWriter, pOwner, pszName, "LAYOUT")
{
    // The name alone decides, case included: "Model" gets tab 0 and model space, and any other
    // name gets paper space and tab 1. Several paper layouts thus start with the same tab order
    // until it is set.
    bool bModel = m_strName == "Model";
    m_nPlotLayoutFlags = bModel ? 11952 : 688;
    m_ptLimitsMin = {-20.0, -7.5};
    m_ptLimitsMax = {277.0, 202.5};
    m_ptExtentsMin.x = 25.7;
    m_ptExtentsMin.y = 19.5;
    m_ptExtentsMax.x = 231.3;
    m_ptExtentsMax.y = 175.5;
    m_ptUcsXAxis.x = 1.0;
    m_ptUcsYAxis.y = 1.0;
    m_nTabOrder = bModel ? 0 : 1;
    // bWriteCommon reads this flag to choose group 67 for the entities of the layout.
    m_bPaperSpace = !bModel;
}

// Goes from the layout to its block and on to the block's owner. Returns 0 when there is no block
// or its owner is not a block record, and callers then write "0".
unsigned CDXFLayout::nGetBlockRecordHandle() const
{
    if (!m_pBlock)
        return 0;
    CDXFBlockRecord* pRecord = m_pBlock->pGetOwner() ? m_pBlock->pGetOwner()->pAsBlockRecord() : nullptr;
    return pRecord ? pRecord->nGetHandle() : 0;
}

// Codes occur twice with different meanings, told apart by the marker before them: group 1 is the
// page setup name under AcDbPlotSettings and the layout name under AcDbLayout. Moving a call
// across the second marker changes what it says.
void CDXFLayout::vWrite()
{
    CDXFFile* w = m_pWriter;
    w->vWriteString(0, "LAYOUT");
    vWriteHandleAndOwner();
    w->vWriteString(100, "AcDbPlotSettings");
    w->vWriteString(1, m_strPageSetup);
    w->vWriteString(2, m_strPrinter);
    w->vWriteString(4, m_strPaperSize);
    w->vWriteString(6, m_strPlotView);
    w->vWriteReal(40, m_dMarginLeft);
    w->vWriteReal(41, m_dMarginBottom);
    w->vWriteReal(42, m_dMarginRight);
    w->vWriteReal(43, m_dMarginTop);
    w->vWriteReal(44, m_dPaperWidth);
    w->vWriteReal(45, m_dPaperHeight);
    w->vWriteReal(46, m_ptPlotOrigin.x);
    w->vWriteReal(47, m_ptPlotOrigin.y);
    // The plot window is spread over two code ranges: 48 and 49 hold the x values, 140 and 141 the
    // y values.
    w->vWriteReal(48, m_ptWindowLowerLeft.x);
    w->vWriteReal(49, m_ptWindowUpperRight.x);
    w->vWriteReal(140, m_ptWindowLowerLeft.y);
    w->vWriteReal(141, m_ptWindowUpperRight.y);
    w->vWriteReal(142, m_dScaleNumerator);
    w->vWriteReal(143, m_dScaleDenominator);
    w->vWriteInt(70, m_nPlotLayoutFlags);
    w->vWriteInt(72, m_nPaperUnits);
    w->vWriteInt(73, m_nRotation);
    w->vWriteInt(74, 5);
    w->vWriteString(7, "");
    w->vWriteInt(75, 16);
    // The scale as one number: 1 to 50 gives 0.02. The denominator must not be zero.
    w->vWriteReal(147, m_dScaleNumerator / m_dScaleDenominator);
    w->vWriteReal(148, m_ptPaperImageOrigin.x);
    w->vWriteReal(149, m_ptPaperImageOrigin.y);
    w->vWriteString(100, "AcDbLayout");
    w->vWriteString(1, m_strName);
    w->vWriteInt(70, 1);
    w->vWriteInt(71, m_nTabOrder);
    w->vWritePoint2D(10, m_ptLimitsMin);
    w->vWritePoint2D(11, m_ptLimitsMax);
    w->vWritePoint(12, m_ptInsertionBase);
    w->vWritePoint(14, m_ptExtentsMin);
    w->vWritePoint(15, m_ptExtentsMax);
    w->vWriteReal(146, m_dElevation);
    w->vWritePoint(13, m_ptUcsOrigin);
    w->vWritePoint(16, m_ptUcsXAxis);
    w->vWritePoint(17, m_ptUcsYAxis);
    w->vWriteInt(76, 0);
    unsigned nRecord = nGetBlockRecordHandle();
    if (nRecord)
        w->vWriteHandle(330, nRecord);
    else
        w->vWriteString(330, "0");
}
