#include "drawing/RDxfObj.h"

#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/RViewTransform.h"

#include <cmath>
#include <cstdlib>

namespace {

// A pair's lines are read into this many characters.
constexpr UINT PAIR_LINE = 255;

bool bReadValueLine(CStdioFile& file, CString& strLine)
{
    char szLine[PAIR_LINE] = {};
    if (file.ReadString(szLine, PAIR_LINE) == nullptr)
        return false;
    strLine = szLine;
    return true;
}

double dValue(const CString& strValue) { return std::atof(strValue); }

} // namespace

void CREntities::vDraw(CDC*, const CRViewTransform&, int, const CGPoint&) {}

void CRDxfLine::vDraw(CDC* pDC, const CRViewTransform& transform, int, const CGPoint&)
{
    pDC->MoveTo(transform.ptToDevice(m_ptStart));
    pDC->LineTo(transform.ptToDevice(m_ptEnd));
}

void CRPolyLine::vDraw(CDC* pDC, const CRViewTransform& transform, int, const CGPoint&)
{
    if (m_aVertices.GetSize() < 2)
        return;
    pDC->MoveTo(transform.ptToDevice(m_aVertices[0]));
    for (INT_PTR i = 1; i < m_aVertices.GetSize(); ++i)
        pDC->LineTo(transform.ptToDevice(m_aVertices[i]));
}

CRDxfObj::~CRDxfObj()
{
    for (INT_PTR i = 0; i < aEntities.GetSize(); ++i)
        delete static_cast<CREntities*>(aEntities[i]);
}

bool CRDxfObj::bReadPair(int& nCode, CString& strValue)
{
    CString strCode;
    if (m_pFile == nullptr || !bReadValueLine(*m_pFile, strCode) || !bReadValueLine(*m_pFile, strValue))
        return false;
    nCode = std::atoi(strCode);
    // The line feed goes; the rest of the line is the value.
    if (!strValue.IsEmpty())
        strValue = strValue.Left(strValue.GetLength() - 1);
    return true;
}

void CRDxfObj::vAddPoint(const CGPoint& pt) { rcExtents.vAddPnt(pt); }

bool CRDxfObj::bRead(const CString& strFile)
{
    rcExtents = CGRect(1e20, -1e10, -1e20, 1e10);
    CStdioFile file;
    if (!file.Open(strFile, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return false;
    m_pFile = &file;
    m_bEnded = false;
    int nCode = 0;
    CString strValue;
    while (bReadPair(nCode, strValue))
        if (nCode == 0 && strValue == "SECTION")
            vReadSection();
    m_pFile = nullptr;
    file.Close();
    return true;
}

void CRDxfObj::vReadSection()
{
    int nCode = 0;
    CString strValue;
    while (bReadPair(nCode, strValue)) {
        if (nCode != 2)
            continue;
        if (strValue == "HEADER")
            return vReadHeader();
        if (strValue == "TABLES")
            return vSkipTables();
        if (strValue == "BLOCKS")
            return vReadBlocks();
        if (strValue == "ENTITIES")
            return vReadEntities();
    }
}

void CRDxfObj::vReadHeader()
{
    int nCode = 0;
    CString strValue;
    while (bReadPair(nCode, strValue) && strValue != "ENDSEC") {
        // The extents start inverted: the entities' points then give the box.
        double* apdTargets[2] = {nullptr, nullptr};
        if (strValue == "$EXTMIN") {
            apdTargets[0] = &rcExtents.right;
            apdTargets[1] = &rcExtents.top;
        } else if (strValue == "$EXTMAX") {
            apdTargets[0] = &rcExtents.left;
            apdTargets[1] = &rcExtents.bottom;
        } else {
            continue;
        }
        for (double* pd : apdTargets) {
            if (!bReadPair(nCode, strValue))
                return;
            *pd = dValue(strValue);
        }
    }
}

void CRDxfObj::vSkipTables()
{
    int nCode = 0;
    CString strValue;
    while (bReadPair(nCode, strValue))
        if (nCode == 0 && strValue == "ENDSEC")
            return;
}

void CRDxfObj::vReadBlocks()
{
    int nCode = 0;
    CString strValue;
    while (bReadPair(nCode, strValue)) {
        if (nCode == 0 && strValue == "ENDSEC")
            return;
        if (nCode == 0 && strValue == "BLOCK")
            vSkipBlock();
    }
}

void CRDxfObj::vSkipBlock()
{
    int nCode = 0;
    CString strValue;
    while (bReadPair(nCode, strValue))
        if (nCode == 0 && strValue == "ENDBLK")
            return;
}

void CRDxfObj::vReadEntities()
{
    if (!bNextPair())
        return;
    while (!m_bEnded && m_strValue != "ENDSEC") {
        if (m_strValue == "LINE")
            vReadLine();
        else if (m_strValue == "POLYLINE")
            vReadPolyLine();
        else
            vSkipEntity();
    }
}

void CRDxfObj::vReadLine()
{
    CGPoint ptStart, ptEnd;
    while (bNextPair()) {
        switch (m_nCode) {
        case 0:
            vAddPoint(ptStart);
            vAddPoint(ptEnd);
            aEntities.Add(new CRDxfLine(ptStart, ptEnd));
            return;
        case 10: ptStart.x = dValue(m_strValue); break;
        case 20: ptStart.y = dValue(m_strValue); break;
        case 30: ptStart.z = dValue(m_strValue); break;
        case 11: ptEnd.x = dValue(m_strValue); break;
        case 21: ptEnd.y = dValue(m_strValue); break;
        case 31: ptEnd.z = dValue(m_strValue); break;
        default: break;
        }
    }
}

void CRDxfObj::vReadVertex(CRPolyLine* pPolyLine)
{
    CGPoint pt;
    while (bNextPair()) {
        switch (m_nCode) {
        case 0:
            vAddPoint(pt);
            pPolyLine->m_aVertices.Add(pt);
            return;
        case 10: pt.x = dValue(m_strValue); break;
        case 20: pt.y = dValue(m_strValue); break;
        case 30: pt.z = dValue(m_strValue); break;
        default: break;
        }
    }
}

void CRDxfObj::vReadPolyLine()
{
    auto* pPolyLine = new CRPolyLine;
    bNextPair();
    while (!m_bEnded) {
        if (m_nCode == 0 && m_strValue.Find("VERTEX") >= 0) {
            vReadVertex(pPolyLine);
        } else if (m_nCode == 0 && m_strValue.Find("SEQEND") >= 0) {
            aEntities.Add(pPolyLine);
            bNextPair();
            return;
        } else {
            // The polyline's own flags and elevation are not read.
            bNextPair();
        }
    }
    delete pPolyLine;
}

void CRDxfObj::vSkipEntity()
{
    while (bNextPair())
        if (m_nCode == 0)
            return;
}

void CRDxfObj::vFit(int nLeft, int nTop, int nRight, int nBottom)
{
    nDevLeft = nLeft;
    nDevTop = nTop;
    nDevRight = nRight;
    nDevBottom = nBottom;
    nDevCentreX = (nLeft + nRight) / 2;
    nDevCentreY = (nTop + nBottom) / 2;
    ptWorldCentre = CGPoint((rcExtents.left + rcExtents.right) * 0.5, (rcExtents.top + rcExtents.bottom) * 0.5, 0.0);
    const double dWidth = rcExtents.right - rcExtents.left;
    const double dHeight = rcExtents.top - rcExtents.bottom;
    const double dx = nRight - nLeft;
    const double dy = nBottom - nTop;
    // A drawing without width or height, or no room, cannot be fitted.
    m_bFitted = dWidth > 0.0 && dHeight > 0.0 && dx != 0.0 && dy != 0.0;
    if (!m_bFitted)
        return;
    dScale = std::fabs(dx / dy) * dHeight > dWidth ? std::fabs(dy) / dHeight : std::fabs(dx) / dWidth;
}

void CRDxfObj::vDraw(CDC* pDC, void*, int nMode)
{
    if (pDC == nullptr || !m_bFitted)
        return;
    CRViewTransform transform;
    transform.dScaleX = transform.dScaleY = dScale;
    transform.ptOrigin = ptWorldCentre;
    transform.ptOffset = POINT {nDevCentreX, -nDevCentreY};
    const CGPoint ptZero;
    for (INT_PTR i = 0; i < aEntities.GetSize(); ++i)
        static_cast<CREntities*>(aEntities[i])->vDraw(pDC, transform, nMode, ptZero);
}
