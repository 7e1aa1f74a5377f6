// The entities: each is written to the temporary file as it comes, in R12 from
// a group record, in the later versions from an item of the "Model" layout
// that lives only while it is written. Every one extends the bounding box by
// its points first.
#include "kapdxf/DxfFile.h"

#include <cmath>

namespace KapDxfEntities {

const double s_dPi = 3.141592653589793;

CGPoint3D ptOf(double x, double y, double z)
{
    CGPoint3D pt;
    pt.x = x;
    pt.y = y;
    pt.z = z;
    return pt;
}

// Three real slots in a row take a point.
void vSetPointSlots(CDXFGroupRecord& record, int nFirstSlot, double x, double y, double z)
{
    record.vSetReal(nFirstSlot, x);
    record.vSetReal(nFirstSlot + 1, y);
    record.vSetReal(nFirstSlot + 2, z);
}

} // namespace KapDxfEntities

CDXFGroupRecord& CDXFFile::recordStartR12(LPCTSTR pszWord)
{
    CDXFGroupRecord& r = m_recordR12;
    r.vClear();
    r.vSetText(0, pszWord);
    r.vSetText(4, strLayerForEntityR12());
    return r;
}

const CString& CDXFFile::strLayerForEntityR12()
{
    // Before any layer was named, entities go to the layer "0", which the
    // file then defines like any other.
    if (m_strCurrentLayerR12.IsEmpty())
        bSelectLayer("0", 7, nullptr);
    return m_strCurrentLayerR12;
}

bool CDXFFile::bWriteEntityR12(CDXFGroupRecord& record)
{
    return bWriteRecord(record, true, true);
}

void CDXFFile::vFlushPolylineR12()
{
    m_outPolylineR12.vWriteLines("0\nSEQEND\n");
    std::string strBytes = m_outPolylineR12.strTake();
    m_outTemp.vWriteBytes(strBytes.data(), strBytes.size());
    m_bPolylineOpenR12 = false;
}

void CDXFFile::vAttachEntity(CDXFEntity* pEntity)
{
    pEntity->vSetOwnerPointer(m_pModelLayout);
    if (m_pCurrentLayer)
        pEntity->m_pLayer = m_pCurrentLayer;
    if (pEntity->m_pLayer)
        vNoteUsedLayer(pEntity->m_pLayer->strGetName());
}

void CDXFFile::vStreamEntity(CDXFEntity& entity)
{
    CDXFOutput* pWas = m_pOut;
    m_pOut = m_pOpenPolyline ? &m_outAfterPolyline : &m_outTemp;
    entity.vWrite();
    m_pOut = pWas;
}

void CDXFFile::vEndOpenPolyline()
{
    if (!m_pOpenPolyline)
        return;
    CDXFOutput* pWas = m_pOut;
    m_pOut = &m_outTemp;
    m_pOpenPolyline->m_endSequence.vWrite();
    m_pOut = pWas;
    if (m_outAfterPolyline.nBuffered() != 0)
    {
        const std::string strBytes = m_outAfterPolyline.strTake();
        m_outTemp.vWriteBytes(strBytes.data(), strBytes.size());
    }
    m_pOpenPolyline.reset();
}

bool CDXFFile::bAddLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    if (!m_bOpen)
        return false;
    vAddBoxPoint(x1, y1, z1);
    vAddBoxPoint(x2, y2, z2);
    if (bIsR12())
    {
        CDXFGroupRecord& r = recordStartR12("LINE");
        KapDxfEntities::vSetPointSlots(r, 7, x1, y1, z1);
        KapDxfEntities::vSetPointSlots(r, 10, x2, y2, z2);
        return bWriteEntityR12(r);
    }
    CDXFLine line(this, nullptr);
    line.m_ptStart = KapDxfEntities::ptOf(x1, y1, z1);
    line.m_ptEnd = KapDxfEntities::ptOf(x2, y2, z2);
    vAttachEntity(&line);
    vStreamEntity(line);
    return true;
}

bool CDXFFile::bAddCircle(double x, double y, double z, double dRadius)
{
    if (!m_bOpen)
        return false;
    vAddBoxPoint(x - dRadius, y - dRadius, z);
    vAddBoxPoint(x + dRadius, y + dRadius, z);
    if (bIsR12())
    {
        CDXFGroupRecord& r = recordStartR12("CIRCLE");
        KapDxfEntities::vSetPointSlots(r, 7, x, y, z);
        r.vSetReal(16, dRadius);
        return bWriteEntityR12(r);
    }
    CDXFCircle circle(this, nullptr);
    circle.m_ptCenter = KapDxfEntities::ptOf(x, y, z);
    circle.m_dRadius = dRadius;
    vAttachEntity(&circle);
    vStreamEntity(circle);
    return true;
}

bool CDXFFile::bAddArc(double x, double y, double z, double dRadius, double dStartAngle, double dEndAngle)
{
    if (!m_bOpen)
        return false;
    const double dToRadians = KapDxfEntities::s_dPi / 180.0;
    vAddBoxPoint(x + dRadius * std::cos(dStartAngle * dToRadians), y + dRadius * std::sin(dStartAngle * dToRadians), z);
    vAddBoxPoint(x + dRadius * std::cos(dEndAngle * dToRadians), y + dRadius * std::sin(dEndAngle * dToRadians), z);
    // Turning both angles back by a quarter at a time brings each axis point
    // the arc passes to the place where the arc wraps through zero.
    const double adOffsetX[4] = {dRadius, 0.0, -dRadius, 0.0};
    const double adOffsetY[4] = {0.0, dRadius, 0.0, -dRadius};
    double s = dStartAngle;
    double e = dEndAngle;
    for (int k = 0; k < 4; k++)
    {
        if (s > e)
            vAddBoxPoint(x + adOffsetX[k], y + adOffsetY[k], z);
        s -= 90.0;
        e -= 90.0;
        if (s < 0.0)
            s += 360.0;
        if (e < 0.0)
            e += 360.0;
    }
    if (bIsR12())
    {
        CDXFGroupRecord& r = recordStartR12("ARC");
        KapDxfEntities::vSetPointSlots(r, 7, x, y, z);
        r.vSetReal(16, dRadius);
        r.vSetReal(20, dStartAngle);
        r.vSetReal(21, dEndAngle);
        return bWriteEntityR12(r);
    }
    CDXFArc arc(this, nullptr);
    arc.m_ptCenter = KapDxfEntities::ptOf(x, y, z);
    arc.m_dRadius = dRadius;
    arc.m_dStartAngle = dStartAngle;
    arc.m_dEndAngle = dEndAngle;
    vAttachEntity(&arc);
    vStreamEntity(arc);
    return true;
}

CDXFTextStyle* CDXFFile::pFindTextStyle(LPCTSTR pszStyle)
{
    // Texts in a row mostly share their style; styles are only ever added,
    // so the same request finds the same style.
    if (m_pStyleAsked && m_strStyleAsked == pszStyle)
        return m_pStyleAsked;
    m_pStyleAsked = pFindOrAddTextStyle(pszStyle);
    m_strStyleAsked = pszStyle;
    return m_pStyleAsked;
}

CDXFTextStyle* CDXFFile::pFindOrAddTextStyle(LPCTSTR pszStyle)
{
    CString strStyle(pszStyle);
    bool bStandard = strStyle.CompareNoCase("standard") == 0;
    for (int i = 0; i < m_pStyleTable->nGetChildCount(); i++)
    {
        CDXFTextStyle* pEntry = dynamic_cast<CDXFTextStyle*>(m_pStyleTable->pGetChild(i));
        if (!pEntry)
            continue;
        if (pEntry->m_strFontFile.CompareNoCase(strStyle) == 0 ||
            (bStandard && pEntry->strGetName().CompareNoCase("standard") == 0))
            return pEntry;
    }
    CString strName = strStyle;
    for (int n = 2; m_pStyleTable->pFindChild(strName); n++)
        strName.Format("%s%d", (LPCTSTR)strStyle, n);
    return new CDXFTextStyle(this, m_pStyleTable, strName, strStyle);
}

CString CDXFFile::strFindTextStyleR12(LPCTSTR pszStyle)
{
    CString strStyle(pszStyle);
    bool bStandard = strStyle.CompareNoCase("standard") == 0;
    for (const auto& style : m_aStylesR12)
        if (style.second.CompareNoCase(strStyle) == 0 || (bStandard && style.first.CompareNoCase("standard") == 0))
            return style.first;
    if (bStandard)
    {
        m_aStylesR12.emplace_back(CString("Standard"), CString("simplex.shx"));
        return m_aStylesR12.back().first;
    }
    CString strName = strStyle;
    auto bTaken = [this](const CString& str) {
        for (const auto& style : m_aStylesR12)
            if (style.first.CompareNoCase(str) == 0)
                return true;
        return false;
    };
    for (int n = 2; bTaken(strName); n++)
        strName.Format("%s%d", (LPCTSTR)strStyle, n);
    m_aStylesR12.emplace_back(strName, strStyle);
    return strName;
}

bool CDXFFile::bAddText(double x, double y, double z, double dHeight, double dRotation, int nHorizontal,
                        int nVertical, LPCTSTR pszStyle, LPCTSTR pszText)
{
    if (!m_bOpen)
        return false;
    vAddBoxPoint(x, y, z);
    // A text without a font name is written in the standard style rather
    // than in a style without a name.
    if (!pszStyle || !*pszStyle)
        pszStyle = "Standard";
    if (!pszText)
        pszText = "";
    if (bIsR12())
    {
        CString strStyle = strFindTextStyleR12(pszStyle);
        CDXFGroupRecord& r = recordStartR12("TEXT");
        KapDxfEntities::vSetPointSlots(r, 7, x, y, z);
        KapDxfEntities::vSetPointSlots(r, 10, x, y, z);
        r.vSetInt(14, nHorizontal);
        r.vSetInt(15, nVertical);
        r.vSetReal(16, dHeight);
        r.vSetText(19, pszText);
        r.vSetReal(20, dRotation);
        r.vSetText(25, strStyle);
        return bWriteEntityR12(r);
    }
    CDXFTextStyle* pStyle = pFindTextStyle(pszStyle);
    CDXFText text(this, nullptr);
    text.m_ptInsert = KapDxfEntities::ptOf(x, y, z);
    text.m_dHeight = dHeight;
    text.m_dRotation = dRotation;
    text.m_nHorizontalJustification = nHorizontal;
    text.m_nVerticalJustification = nVertical;
    text.m_pStyle = pStyle;
    text.m_dWidthFactor = pStyle->m_dWidthFactor;
    text.m_dObliqueAngle = pStyle->m_dObliqueAngle;
    text.m_strText = pszText;
    vAttachEntity(&text);
    vStreamEntity(text);
    return true;
}

bool CDXFFile::bAddPolyline(int nClosed)
{
    if (!m_bOpen)
        return false;
    if (bIsR12())
    {
        // A polyline left open by its caller still gets its end marker
        // before the next one starts.
        if (m_bPolylineOpenR12)
            vFlushPolylineR12();
        CDXFGroupRecord& r = recordStartR12("POLYLINE");
        r.vSetInt(6, 1);
        r.vSetInt(13, nClosed);
        m_bPolylineOpenR12 = true;
        return bWriteRecordTo(r, m_outPolylineR12, true);
    }
    // A polyline left open by its caller ends where the next one starts.
    vEndOpenPolyline();
    auto pPolyline = std::make_unique<CDXFPolyline>(this, nullptr);
    pPolyline->m_nFlags = 8 + (nClosed == 1 ? 1 : 0);
    vAttachEntity(pPolyline.get());
    // The polyline and its vertices go straight to the stream; entities
    // added while it is open wait until its end marker is written.
    CDXFOutput* pWas = m_pOut;
    m_pOut = &m_outTemp;
    const bool bStarted = pPolyline->bWriteStart();
    m_pOut = pWas;
    if (bStarted)
        m_pOpenPolyline = std::move(pPolyline);
    return true;
}

bool CDXFFile::bAddVertex(double x, double y, double z)
{
    if (!m_bOpen)
        return false;
    vAddBoxPoint(x, y, z);
    if (bIsR12())
    {
        // A vertex outside a polyline would break every reader's polyline.
        if (!m_bPolylineOpenR12)
            return false;
        CDXFGroupRecord& r = recordStartR12("VERTEX");
        KapDxfEntities::vSetPointSlots(r, 7, x, y, z);
        return bWriteRecordTo(r, m_outPolylineR12, true);
    }
    if (!m_pOpenPolyline)
        return false;
    CDXFVertex vertex(this, nullptr);
    vertex.vSetOwnerPointer(m_pOpenPolyline.get());
    vertex.m_pt = KapDxfEntities::ptOf(x, y, z);
    CDXFOutput* pWas = m_pOut;
    m_pOut = &m_outTemp;
    vertex.vWrite();
    m_pOut = pWas;
    return true;
}

bool CDXFFile::bEndPolyline()
{
    if (!m_bOpen)
        return false;
    if (bIsR12())
    {
        // Without an open polyline there is nothing to end: a lone SEQEND
        // would not belong to anything.
        if (m_bPolylineOpenR12)
            vFlushPolylineR12();
        return true;
    }
    vEndOpenPolyline();
    return true;
}

bool CDXFFile::bAddEllipse(double x, double y, double z, double dMajorX, double dMajorY, double dMajorZ,
                           double dRatio, double dStart, double dEnd)
{
    if (!m_bOpen)
        return false;
    if (bIsR12())
    {
        CDXFGroupRecord& r = recordStartR12("ELLIPSE");
        KapDxfEntities::vSetPointSlots(r, 7, x, y, z);
        KapDxfEntities::vSetPointSlots(r, 10, dMajorX, dMajorY, dMajorZ);
        r.vSetReal(16, dRatio);
        r.vSetReal(17, dStart);
        r.vSetReal(18, dEnd);
        return bWriteEntityR12(r);
    }
    CDXFEllipse ellipse(this, nullptr);
    ellipse.m_ptCenter = KapDxfEntities::ptOf(x, y, z);
    ellipse.m_ptMajorAxis = KapDxfEntities::ptOf(dMajorX, dMajorY, dMajorZ);
    ellipse.m_dRatio = dRatio;
    ellipse.m_dStart = dStart;
    ellipse.m_dEnd = dEnd;
    vAttachEntity(&ellipse);
    vStreamEntity(ellipse);
    return true;
}
