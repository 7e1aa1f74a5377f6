// The entities: each goes to the temporary file as it comes, in R12 as the
// text of a group record, in the later versions as the values of an item of
// the "Model" layout, whose text is written once, into ENTITIES at close.
// Every one extends the bounding box by its points first.
#include "kapdxf/DxfFile.h"

#include "platform/afx/AfxException.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace KapDxfEntities {

const double s_dPi = 3.141592653589793;

// Three real slots in a row take a point.
void vSetPointSlots(CDXFGroupRecord& record, int nFirstSlot, double x, double y, double z)
{
    record.vSetReal(nFirstSlot, x);
    record.vSetReal(nFirstSlot + 1, y);
    record.vSetReal(nFirstSlot + 2, z);
}

// What the temporary file keeps of an entity of the later versions: its kind,
// its handle and the values its item is made of. The layer and text style
// are kept as the addresses of their items, which live until the file is
// closed, so they are good when the values are read back at close.
enum EStoredKind : unsigned char
{
    kStoredLine = 1,
    kStoredCircle,
    kStoredArc,
    kStoredText,
    kStoredEllipse,
    kStoredPolyline,
    kStoredVertex,
    kStoredEnd
};

// The values of one entity, on the stack: no entity takes memory of its own.
class CStoredValues
{
public:
    // The entity's length comes first, filled in when it is stored.
    CStoredValues(EStoredKind eKind, unsigned nHandle) : m_nUsed(sizeof(uint32_t))
    {
        vPut((unsigned char)eKind).vPut(nHandle);
    }
    template <class T> CStoredValues& vPut(const T& value)
    {
        static_assert(sizeof(T) <= 16);
        std::memcpy(m_aBytes + m_nUsed, &value, sizeof value);
        m_nUsed += sizeof value;
        return *this;
    }
    CStoredValues& vPutPoint(double x, double y, double z) { return vPut(x).vPut(y).vPut(z); }
    // The bytes to store, led by their length with nText characters more.
    const char* pStored(size_t nText)
    {
        const uint32_t nLength = uint32_t(m_nUsed - sizeof(uint32_t) + nText);
        std::memcpy(m_aBytes, &nLength, sizeof nLength);
        return m_aBytes;
    }
    size_t nLength() const { return m_nUsed; }

private:
    char m_aBytes[160];
    size_t m_nUsed;
};

// The items the stored entities are written from, made once for all of
// them.
struct SStoredItems
{
    explicit SStoredItems(CDXFFile* pWriter)
        : line(pWriter, nullptr), circle(pWriter, nullptr), arc(pWriter, nullptr), text(pWriter, nullptr),
          ellipse(pWriter, nullptr), polyline(pWriter, nullptr), vertex(pWriter, nullptr)
    {
        vertex.vSetOwnerPointer(&polyline);
    }
    CDXFLine line;
    CDXFCircle circle;
    CDXFArc arc;
    CDXFText text;
    CDXFEllipse ellipse;
    CDXFPolyline polyline;
    CDXFVertex vertex;
    bool bPolylineOpen = false;
};

// Reads the values back in the order they were put.
class CStoredReader
{
public:
    CStoredReader(const char* p, size_t n) : m_p(p), m_pEnd(p + n) {}
    template <class T> T get()
    {
        T value;
        vTake(&value, sizeof value);
        return value;
    }
    CGPoint3D point()
    {
        CGPoint3D pt;
        pt.x = get<double>();
        pt.y = get<double>();
        pt.z = get<double>();
        return pt;
    }
    // What is left: a text's characters.
    CString strRest() const { return CString(m_p, int(m_pEnd - m_p)); }

private:
    void vTake(void* pTo, size_t n)
    {
        // The file is the writer's own; one that ends early was changed
        // under it.
        if (size_t(m_pEnd - m_p) < n)
            AfxThrowFileException(CFileException::endOfFile);
        std::memcpy(pTo, m_p, n);
        m_p += n;
    }
    const char* m_p;
    const char* m_pEnd;
};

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
    pEntity->m_pLayer = pTakeEntityLayer(pEntity->m_pLayer);
}

CDXFLayer* CDXFFile::pTakeEntityLayer(CDXFLayer* pOwnLayer)
{
    CDXFLayer* pLayer = m_pCurrentLayer ? m_pCurrentLayer : pOwnLayer;
    // The used layers only grow while the file is open: a layer noted last
    // time is noted still.
    if (pLayer && pLayer != m_pLastNotedLayer)
    {
        vNoteUsedLayer(pLayer->strGetName());
        m_pLastNotedLayer = pLayer;
    }
    return pLayer;
}

CDXFLayer* CDXFFile::pLayerForStoredEntity()
{
    // The layer an item made for the model layout starts on is layer 0.
    return pTakeEntityLayer(m_pLayer0);
}

void CDXFFile::vStoreEntity(CDXFOutput& out, KapDxfEntities::CStoredValues& values, const char* pText, size_t nText)
{
    out.vWriteBytes(values.pStored(nText), values.nLength());
    if (nText != 0)
        out.vWriteBytes(pText, nText);
}

void CDXFFile::vStreamEntity(KapDxfEntities::CStoredValues& values, const char* pText, size_t nText)
{
    // An entity added while a polyline is open follows the polyline's end.
    vStoreEntity(m_bPolylineOpen ? m_outAfterPolyline : m_outTemp, values, pText, nText);
}

void CDXFFile::vEndOpenPolyline()
{
    if (!m_bPolylineOpen)
        return;
    KapDxfEntities::CStoredValues end(KapDxfEntities::kStoredEnd, 0);
    vStoreEntity(m_outTemp, end, nullptr, 0);
    if (m_outAfterPolyline.nBuffered() != 0)
    {
        const std::string strBytes = m_outAfterPolyline.strTake();
        m_outTemp.vWriteBytes(strBytes.data(), strBytes.size());
    }
    m_bPolylineOpen = false;
}

void CDXFFile::vWriteStoredEntity(const char* p, size_t n, KapDxfEntities::SStoredItems& items)
{
    using namespace KapDxfEntities;
    CStoredReader in(p, n);
    const auto eKind = EStoredKind(in.get<unsigned char>());
    const unsigned nHandle = in.get<unsigned>();
    auto lTake = [&](CDXFEntity& entity) -> CDXFEntity& {
        entity.vSetHandle(nHandle);
        entity.vSetOwnerPointer(m_pModelLayout);
        entity.m_pLayer = in.get<CDXFLayer*>();
        return entity;
    };
    switch (eKind)
    {
    case kStoredLine:
        lTake(items.line);
        items.line.m_ptStart = in.point();
        items.line.m_ptEnd = in.point();
        items.line.vWrite();
        break;
    case kStoredCircle:
        lTake(items.circle);
        items.circle.m_ptCenter = in.point();
        items.circle.m_dRadius = in.get<double>();
        items.circle.vWrite();
        break;
    case kStoredArc:
        lTake(items.arc);
        items.arc.m_ptCenter = in.point();
        items.arc.m_dRadius = in.get<double>();
        items.arc.m_dStartAngle = in.get<double>();
        items.arc.m_dEndAngle = in.get<double>();
        items.arc.vWrite();
        break;
    case kStoredText:
        lTake(items.text);
        items.text.m_ptInsert = in.point();
        items.text.m_dHeight = in.get<double>();
        items.text.m_dRotation = in.get<double>();
        items.text.m_nHorizontalJustification = in.get<int>();
        items.text.m_nVerticalJustification = in.get<int>();
        items.text.m_pStyle = in.get<CDXFTextStyle*>();
        items.text.m_dWidthFactor = in.get<double>();
        items.text.m_dObliqueAngle = in.get<double>();
        items.text.m_strText = in.strRest();
        items.text.vWrite();
        break;
    case kStoredEllipse:
        lTake(items.ellipse);
        items.ellipse.m_ptCenter = in.point();
        items.ellipse.m_ptMajorAxis = in.point();
        items.ellipse.m_dRatio = in.get<double>();
        items.ellipse.m_dStart = in.get<double>();
        items.ellipse.m_dEnd = in.get<double>();
        items.ellipse.vWrite();
        break;
    case kStoredPolyline:
        lTake(items.polyline);
        items.polyline.m_endSequence.vSetHandle(in.get<unsigned>());
        items.polyline.m_nFlags = in.get<int>();
        items.bPolylineOpen = items.polyline.bWriteStart();
        break;
    case kStoredVertex:
        if (!items.bPolylineOpen)
            break;
        items.vertex.vSetHandle(nHandle);
        items.vertex.m_pt = in.point();
        items.vertex.vWrite();
        break;
    case kStoredEnd:
        if (items.bPolylineOpen)
            items.polyline.m_endSequence.vWrite();
        items.bPolylineOpen = false;
        break;
    default:
        AfxThrowFileException(CFileException::invalidFile);
    }
}

void CDXFFile::vWriteStoredEntities()
{
    m_outTemp.vFlush();
    m_fileTemp.SeekToBegin();
    // The items made here take handles the file never shows: the counter
    // goes back after all are written.
    const unsigned nCounter = m_nHandleCounter;
    CDXFOutput* pWas = m_pOut;
    m_pOut = &m_outMain;
    KapDxfEntities::SStoredItems items(this);
    // The stored entities come back in large pieces; an entity that runs
    // past the end of a piece is moved to the front and completed.
    std::string strBuffer(1 << 18, '\0');
    size_t nAt = 0, nEnd = 0;
    auto bHave = [&](size_t n) {
        if (nEnd - nAt >= n)
            return true;
        std::memmove(&strBuffer[0], strBuffer.data() + nAt, nEnd - nAt);
        nEnd -= nAt;
        nAt = 0;
        if (n > strBuffer.size())
            strBuffer.resize(n);
        while (nEnd < n)
        {
            const UINT nRead = m_fileTemp.CFile::Read(&strBuffer[nEnd], UINT(strBuffer.size() - nEnd));
            if (nRead == 0)
                return false;
            nEnd += nRead;
        }
        return true;
    };
    while (bHave(sizeof(uint32_t)))
    {
        uint32_t nLength = 0;
        std::memcpy(&nLength, strBuffer.data() + nAt, sizeof nLength);
        nAt += sizeof nLength;
        if (!bHave(nLength))
            AfxThrowFileException(CFileException::endOfFile);
        vWriteStoredEntity(strBuffer.data() + nAt, nLength, items);
        nAt += nLength;
    }
    m_pOut = pWas;
    m_nHandleCounter = nCounter;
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
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredLine, nTakeHandle());
    values.vPut(pLayerForStoredEntity()).vPutPoint(x1, y1, z1).vPutPoint(x2, y2, z2);
    vStreamEntity(values, nullptr, 0);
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
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredCircle, nTakeHandle());
    values.vPut(pLayerForStoredEntity()).vPutPoint(x, y, z).vPut(dRadius);
    vStreamEntity(values, nullptr, 0);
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
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredArc, nTakeHandle());
    values.vPut(pLayerForStoredEntity()).vPutPoint(x, y, z).vPut(dRadius).vPut(dStartAngle).vPut(dEndAngle);
    vStreamEntity(values, nullptr, 0);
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
    // The handle comes after the style's, which the text may have added.
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredText, nTakeHandle());
    values.vPut(pLayerForStoredEntity()).vPutPoint(x, y, z).vPut(dHeight).vPut(dRotation).vPut(nHorizontal);
    values.vPut(nVertical).vPut(pStyle).vPut(pStyle->m_dWidthFactor).vPut(pStyle->m_dObliqueAngle);
    vStreamEntity(values, pszText, std::strlen(pszText));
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
    // Its end marker takes the handle after its own.
    const unsigned nHandle = nTakeHandle();
    const unsigned nEndHandle = nTakeHandle();
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredPolyline, nHandle);
    values.vPut(pLayerForStoredEntity()).vPut(nEndHandle).vPut(8 + (nClosed == 1 ? 1 : 0));
    // The polyline and its vertices go straight to the stream; entities
    // added while it is open wait until its end marker is written.
    vStoreEntity(m_outTemp, values, nullptr, 0);
    m_bPolylineOpen = m_pModelLayout != nullptr;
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
    if (!m_bPolylineOpen)
        return false;
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredVertex, nTakeHandle());
    values.vPutPoint(x, y, z);
    vStoreEntity(m_outTemp, values, nullptr, 0);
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
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredEllipse, nTakeHandle());
    values.vPut(pLayerForStoredEntity()).vPutPoint(x, y, z).vPutPoint(dMajorX, dMajorY, dMajorZ);
    values.vPut(dRatio).vPut(dStart).vPut(dEnd);
    vStreamEntity(values, nullptr, 0);
    return true;
}
