// The entities: each goes to the temporary file as it comes, in R12 as the
// text of a group record, in the later versions as the values of an item of
// the "Model" layout, whose text is written once, into ENTITIES at close.
// Every one extends the bounding box by its points first.
#include "kapdxf/DxfFile.h"

#include "platform/afx/AfxException.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace KapDxfEntities {

const double s_dPi = 3.141592653589793;

// Three real slots in a row take a point.
static void vSetPointSlots(CDXFGroupRecord& record, int nFirstSlot, double x, double y, double z)
{
    record.vSetReal(nFirstSlot, x);
    record.vSetReal(nFirstSlot + 1, y);
    record.vSetReal(nFirstSlot + 2, z);
}

// What the temporary file keeps of an entity of the later versions: the
// values its item is made of, in as few bytes as a drawing's values allow,
// for on a large drawing every byte of that file costs more than its
// formatting. A record starts with a byte of its kind and of what it carries
// besides its values: a handle that is not one more than the last record's,
// a layer or a text style that is not the last record's. Layer and style go
// as the handles of their items, which live until the file is closed. The
// reals of a record are led by two bits each: +0.0 (no bytes), a float that
// is the very value (four bytes), or the double.
enum EStoredKind : unsigned char
{
    kStoredLine = 1,
    kStoredCircle,
    kStoredArc,
    kStoredText,
    kStoredEllipse,
    kStoredPolyline,
    kStoredVertex,
    kStoredEnd,
    kStoredKindMask = 0x0F,
    kStoredHandle = 0x10,
    kStoredLayer = 0x20,
    kStoredStyle = 0x40
};
enum EStoredReal : unsigned
{
    kRealZero = 0,
    kRealFloat = 1,
    kRealDouble = 2
};
enum
{
    nStoredRealsMax = 9,
    // A record's bytes but its text: kind, handle, layer, style and its two
    // reals, the codes and the reals, two integers and the text's length.
    nStoredFixedMax = 1 + 4 + 4 + 4 + 16 + 3 + nStoredRealsMax * 8 + 2 * 5 + 5
};

// A polyline's end marker takes the handle after the polyline's own.
static inline unsigned nHandlesTaken(unsigned nKind)
{
    return nKind == kStoredPolyline ? 2 : (nKind == kStoredEnd ? 0 : 1);
}

static inline bool bSameBits(double d1, double d2)
{
    return std::bit_cast<uint64_t>(d1) == std::bit_cast<uint64_t>(d2);
}

// The values of one entity, on the stack: no entity takes memory of its own.
class CStoredValues
{
public:
    CStoredValues(EStoredKind eKind, unsigned nHandle) : m_eKind(eKind), m_nHandle(nHandle) {}
    CStoredValues& vReal(double d)
    {
        m_adReals[m_nReals++] = d;
        return *this;
    }
    CStoredValues& vPoint(double x, double y, double z) { return vReal(x).vReal(y).vReal(z); }
    CStoredValues& vInt(int n)
    {
        m_anInts[m_nInts++] = n;
        return *this;
    }
    void vSetLayer(const CDXFLayer* pLayer) { m_nLayer = pLayer ? pLayer->nGetHandle() : 0; }
    void vSetStyle(const CDXFTextStyle& style)
    {
        m_nStyle = style.nGetHandle();
        m_dWidthFactor = style.m_dWidthFactor;
        m_dObliqueAngle = style.m_dObliqueAngle;
    }
    void vSetText(const char* pText, size_t nText)
    {
        m_pText = pText;
        m_nText = nText;
    }

    // The record to out, leaving out what the record before it in out
    // already said; state is what a reader knows after that record.
    void vStore(CDXFOutput& out, CDXFFile::SStoredState& state) const
    {
        char* const pStart = out.pBeginBytes(nStoredFixedMax);
        char* p = pStart + 1;
        unsigned char nKind = m_eKind;
        if (m_eKind != kStoredEnd)
        {
            if (m_nHandle != state.nNextHandle)
            {
                nKind |= kStoredHandle;
                p = pPut(p, m_nHandle);
            }
            state.nNextHandle = m_nHandle + nHandlesTaken(m_eKind);
        }
        if (m_nLayer != 0 && m_nLayer != state.nLayer)
        {
            nKind |= kStoredLayer;
            p = pPut(p, m_nLayer);
            state.nLayer = m_nLayer;
        }
        if (m_nStyle != 0 && (m_nStyle != state.nStyle || !bSameBits(m_dWidthFactor, state.dWidthFactor) ||
                              !bSameBits(m_dObliqueAngle, state.dObliqueAngle)))
        {
            nKind |= kStoredStyle;
            p = pPut(pPut(pPut(p, m_nStyle), m_dWidthFactor), m_dObliqueAngle);
            state.nStyle = m_nStyle;
            state.dWidthFactor = m_dWidthFactor;
            state.dObliqueAngle = m_dObliqueAngle;
        }
        *pStart = (char)nKind;
        if (m_nReals != 0)
        {
            // The codes, first real lowest, go in the bytes they need.
            char* const pCodes = p;
            p += (m_nReals + 3) / 4;
            uint32_t nCodes = 0;
            for (int i = 0; i < m_nReals; i++)
            {
                const double d = m_adReals[i];
                if (bSameBits(d, 0.0))
                    continue;
                if (std::fabs(d) <= 3.4e38 && (double)(float)d == d)
                {
                    nCodes |= kRealFloat << (2 * i);
                    p = pPut(p, (float)d);
                }
                else
                {
                    nCodes |= kRealDouble << (2 * i);
                    p = pPut(p, d);
                }
            }
            for (int k = 0; k < (m_nReals + 3) / 4; k++)
                pCodes[k] = char(nCodes >> (8 * k));
        }
        for (int i = 0; i < m_nInts; i++)
            p = pPutCount(p, (unsigned)m_anInts[i]);
        if (m_pText)
            p = pPutCount(p, (unsigned)m_nText);
        out.vEndBytes(p);
        if (m_nText != 0)
            out.vWriteBytes(m_pText, m_nText);
    }

private:
    template <class T> static char* pPut(char* p, const T& value)
    {
        std::memcpy(p, &value, sizeof value);
        return p + sizeof value;
    }
    // Small numbers (justifications, flags, short texts' lengths) in a byte.
    static char* pPutCount(char* p, unsigned n)
    {
        if (n < 0xFF)
        {
            *p = (char)n;
            return p + 1;
        }
        *p = (char)0xFF;
        return pPut(p + 1, n);
    }

    EStoredKind m_eKind;
    unsigned m_nHandle;
    unsigned m_nLayer = 0;
    unsigned m_nStyle = 0;
    double m_dWidthFactor = 0.0;
    double m_dObliqueAngle = 0.0;
    double m_adReals[nStoredRealsMax];
    int m_nReals = 0;
    int m_anInts[2];
    int m_nInts = 0;
    const char* m_pText = nullptr;
    size_t m_nText = 0;
};

// The items the stored entities are written from, made once for all of
// them, and the layers and text styles of the drawing by their handles.
struct SStoredItems
{
    SStoredItems(CDXFFile* pWriter, const CDXFObject* pLayerTable, const CDXFObject* pStyleTable)
        : line(pWriter, nullptr), circle(pWriter, nullptr), arc(pWriter, nullptr), text(pWriter, nullptr),
          ellipse(pWriter, nullptr), polyline(pWriter, nullptr), vertex(pWriter, nullptr)
    {
        vertex.vSetOwnerPointer(&polyline);
        for (int i = 0; pLayerTable && i < pLayerTable->nGetChildCount(); i++)
            if (CDXFLayer* pLayer = dynamic_cast<CDXFLayer*>(pLayerTable->pGetChild(i)))
                mapLayers[pLayer->nGetHandle()] = pLayer;
        for (int i = 0; pStyleTable && i < pStyleTable->nGetChildCount(); i++)
            if (CDXFTextStyle* pStyle = dynamic_cast<CDXFTextStyle*>(pStyleTable->pGetChild(i)))
                mapStyles[pStyle->nGetHandle()] = pStyle;
    }
    CDXFLine line;
    CDXFCircle circle;
    CDXFArc arc;
    CDXFText text;
    CDXFEllipse ellipse;
    CDXFPolyline polyline;
    CDXFVertex vertex;
    bool bPolylineOpen = false;
    std::unordered_map<unsigned, CDXFLayer*> mapLayers;
    std::unordered_map<unsigned, CDXFTextStyle*> mapStyles;
};

// Reads the records back from the temporary file in large pieces, in the
// order they were stored, and knows what each record left out.
class CStoredReader
{
public:
    explicit CStoredReader(CFile& file) : m_file(file), m_nFileLength(file.GetLength()), m_strBuffer(1 << 18, '\0') {}

    // The next record's kind byte, its handle, layer and style known; false
    // at the end of the file.
    bool bNext(unsigned char& nKind, SStoredItems& items)
    {
        vFill(nStoredFixedMax);
        if (m_nAt == m_nEnd)
            return false;
        nKind = get<unsigned char>();
        const unsigned nBare = nKind & kStoredKindMask;
        if (nBare != kStoredEnd)
        {
            m_nHandle = (nKind & kStoredHandle) ? get<unsigned>() : m_nNextHandle;
            m_nNextHandle = m_nHandle + nHandlesTaken(nBare);
        }
        if (nKind & kStoredLayer)
            m_pLayer = pFind(items.mapLayers, get<unsigned>());
        if (nKind & kStoredStyle)
        {
            m_pStyle = pFind(items.mapStyles, get<unsigned>());
            m_dWidthFactor = get<double>();
            m_dObliqueAngle = get<double>();
        }
        nKind = (unsigned char)nBare;
        return true;
    }
    template <class T> T get()
    {
        T value;
        vTake(&value, sizeof value);
        return value;
    }
    // The reals of a record, as their codes say.
    void vReals(double* pd, int n)
    {
        unsigned char aCodes[(nStoredRealsMax + 3) / 4];
        vTake(aCodes, size_t((n + 3) / 4));
        uint32_t nCodes = 0;
        for (int k = 0; k < (n + 3) / 4; k++)
            nCodes |= uint32_t(aCodes[k]) << (8 * k);
        for (int i = 0; i < n; i++, nCodes >>= 2)
        {
            switch (nCodes & 3)
            {
            case kRealZero:
                pd[i] = 0.0;
                break;
            case kRealFloat:
                pd[i] = get<float>();
                break;
            case kRealDouble:
                pd[i] = get<double>();
                break;
            default:
                AfxThrowFileException(CFileException::invalidFile);
            }
        }
    }
    CGPoint3D point(const double* pd) const
    {
        CGPoint3D pt;
        pt.x = pd[0];
        pt.y = pd[1];
        pt.z = pd[2];
        return pt;
    }
    unsigned nCount()
    {
        const unsigned char n = get<unsigned char>();
        return n < 0xFF ? n : get<unsigned>();
    }
    // Into the text the item keeps, whose room serves every text.
    void vText(CString& str)
    {
        const unsigned n = nCount();
        // No room is made for a length the file cannot hold.
        if (n > m_nFileLength)
            AfxThrowFileException(CFileException::invalidFile);
        vFill(n);
        if (m_nEnd - m_nAt < n)
            AfxThrowFileException(CFileException::endOfFile);
        str.SetString(m_strBuffer.data() + m_nAt, int(n));
        m_nAt += n;
    }

    unsigned m_nHandle = 0;
    CDXFLayer* m_pLayer = nullptr;
    CDXFTextStyle* m_pStyle = nullptr;
    double m_dWidthFactor = 1.0;
    double m_dObliqueAngle = 0.0;

private:
    template <class T> static T* pFind(const std::unordered_map<unsigned, T*>& map, unsigned nHandle)
    {
        // The file is the writer's own; a handle of nothing was changed
        // under it.
        auto it = map.find(nHandle);
        if (it == map.end())
            AfxThrowFileException(CFileException::invalidFile);
        return it->second;
    }
    // At least n bytes ahead, or what is left of the file.
    void vFill(size_t n)
    {
        if (m_nEnd - m_nAt >= n)
            return;
        std::memmove(&m_strBuffer[0], m_strBuffer.data() + m_nAt, m_nEnd - m_nAt);
        m_nEnd -= m_nAt;
        m_nAt = 0;
        if (n > m_strBuffer.size())
            m_strBuffer.resize(n);
        while (m_nEnd < n)
        {
            const UINT nRead = m_file.CFile::Read(&m_strBuffer[m_nEnd], UINT(m_strBuffer.size() - m_nEnd));
            if (nRead == 0)
                return;
            m_nEnd += nRead;
        }
    }
    void vTake(void* pTo, size_t n)
    {
        // A record that ends early was changed under the writer.
        if (m_nEnd - m_nAt < n)
            AfxThrowFileException(CFileException::endOfFile);
        std::memcpy(pTo, m_strBuffer.data() + m_nAt, n);
        m_nAt += n;
    }

    CFile& m_file;
    const ULONGLONG m_nFileLength;
    std::string m_strBuffer;
    size_t m_nAt = 0;
    size_t m_nEnd = 0;
    unsigned m_nNextHandle = 0;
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

void CDXFFile::vAttachEntity(KapDxfEntities::CStoredValues& entity)
{
    // The layer an item made for the model layout starts on is layer 0.
    CDXFLayer* pLayer = m_pCurrentLayer ? m_pCurrentLayer : m_pLayer0;
    if (pLayer && std::find(std::begin(m_apNotedLayers), std::end(m_apNotedLayers), pLayer) == std::end(m_apNotedLayers))
    {
        vNoteUsedLayer(pLayer->strGetName());
        m_apNotedLayers[m_nNextNotedLayer] = pLayer;
        m_nNextNotedLayer = (m_nNextNotedLayer + 1) % nNotedLayersKept;
    }
    entity.vSetLayer(pLayer);
}

void CDXFFile::vStreamEntity(KapDxfEntities::CStoredValues& values)
{
    // An entity added while a polyline is open follows the polyline's end.
    if (m_bPolylineOpen)
        values.vStore(m_outAfterPolyline, m_stateAfterPolyline);
    else
        values.vStore(m_outTemp, m_stateTemp);
}

void CDXFFile::vEndOpenPolyline()
{
    if (!m_bPolylineOpen)
        return;
    KapDxfEntities::CStoredValues(KapDxfEntities::kStoredEnd, 0).vStore(m_outTemp, m_stateTemp);
    if (m_outAfterPolyline.nBuffered() != 0)
    {
        const std::string strBytes = m_outAfterPolyline.strTake();
        m_outTemp.vWriteBytes(strBytes.data(), strBytes.size());
        // What the waiting entities left out is theirs to know: the record
        // after them says everything again.
        m_stateTemp = SStoredState();
    }
    m_stateAfterPolyline = SStoredState();
    m_bPolylineOpen = false;
}

void CDXFFile::vWriteStoredEntity(unsigned nKind, KapDxfEntities::CStoredReader& in,
                                  KapDxfEntities::SStoredItems& items)
{
    using namespace KapDxfEntities;
    double ad[nStoredRealsMax];
    auto lTake = [&](CDXFEntity& entity, int nReals) -> CDXFEntity& {
        entity.vSetHandle(in.m_nHandle);
        entity.vSetOwnerPointer(m_pModelLayout);
        entity.m_pLayer = in.m_pLayer;
        in.vReals(ad, nReals);
        return entity;
    };
    switch (nKind)
    {
    case kStoredLine:
        lTake(items.line, 6);
        items.line.m_ptStart = in.point(ad);
        items.line.m_ptEnd = in.point(ad + 3);
        items.line.vWrite();
        break;
    case kStoredCircle:
        lTake(items.circle, 4);
        items.circle.m_ptCenter = in.point(ad);
        items.circle.m_dRadius = ad[3];
        items.circle.vWrite();
        break;
    case kStoredArc:
        lTake(items.arc, 6);
        items.arc.m_ptCenter = in.point(ad);
        items.arc.m_dRadius = ad[3];
        items.arc.m_dStartAngle = ad[4];
        items.arc.m_dEndAngle = ad[5];
        items.arc.vWrite();
        break;
    case kStoredText:
        lTake(items.text, 5);
        items.text.m_ptInsert = in.point(ad);
        items.text.m_dHeight = ad[3];
        items.text.m_dRotation = ad[4];
        items.text.m_nHorizontalJustification = (int)in.nCount();
        items.text.m_nVerticalJustification = (int)in.nCount();
        items.text.m_pStyle = in.m_pStyle;
        items.text.m_dWidthFactor = in.m_dWidthFactor;
        items.text.m_dObliqueAngle = in.m_dObliqueAngle;
        in.vText(items.text.m_strText);
        items.text.vWrite();
        break;
    case kStoredEllipse:
        lTake(items.ellipse, 9);
        items.ellipse.m_ptCenter = in.point(ad);
        items.ellipse.m_ptMajorAxis = in.point(ad + 3);
        items.ellipse.m_dRatio = ad[6];
        items.ellipse.m_dStart = ad[7];
        items.ellipse.m_dEnd = ad[8];
        items.ellipse.vWrite();
        break;
    case kStoredPolyline:
        lTake(items.polyline, 0);
        items.polyline.m_endSequence.vSetHandle(in.m_nHandle + 1);
        items.polyline.m_nFlags = (int)in.nCount();
        items.bPolylineOpen = items.polyline.bWriteStart();
        break;
    case kStoredVertex:
        in.vReals(ad, 3);
        if (!items.bPolylineOpen)
            break;
        items.vertex.vSetHandle(in.m_nHandle);
        items.vertex.m_pt = in.point(ad);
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
    KapDxfEntities::SStoredItems items(this, m_pLayerTable, m_pStyleTable);
    KapDxfEntities::CStoredReader in(m_fileTemp);
    unsigned char nKind = 0;
    while (in.bNext(nKind, items))
        vWriteStoredEntity(nKind, in, items);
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
    vAttachEntity(values);
    values.vPoint(x1, y1, z1).vPoint(x2, y2, z2);
    vStreamEntity(values);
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
    vAttachEntity(values);
    values.vPoint(x, y, z).vReal(dRadius);
    vStreamEntity(values);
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
    vAttachEntity(values);
    values.vPoint(x, y, z).vReal(dRadius).vReal(dStartAngle).vReal(dEndAngle);
    vStreamEntity(values);
    return true;
}

CDXFTextStyle* CDXFFile::pFindTextStyle(LPCTSTR pszStyle)
{
    // Texts in a row mostly share their style; styles are only ever added,
    // so the same request finds the same style.
    if (m_pStyleAsked && std::strcmp(m_strStyleAsked, pszStyle) == 0)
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
    vAttachEntity(values);
    values.vPoint(x, y, z).vReal(dHeight).vReal(dRotation).vInt(nHorizontal).vInt(nVertical);
    values.vSetStyle(*pStyle);
    values.vSetText(pszText, std::strlen(pszText));
    vStreamEntity(values);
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
    nTakeHandle();
    KapDxfEntities::CStoredValues values(KapDxfEntities::kStoredPolyline, nHandle);
    vAttachEntity(values);
    values.vInt(8 + (nClosed == 1 ? 1 : 0));
    // The polyline and its vertices go straight to the stream; entities
    // added while it is open wait until its end marker is written.
    values.vStore(m_outTemp, m_stateTemp);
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
    values.vPoint(x, y, z);
    values.vStore(m_outTemp, m_stateTemp);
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
    vAttachEntity(values);
    values.vPoint(x, y, z).vPoint(dMajorX, dMajorY, dMajorZ).vReal(dRatio).vReal(dStart).vReal(dEnd);
    vStreamEntity(values);
    return true;
}
