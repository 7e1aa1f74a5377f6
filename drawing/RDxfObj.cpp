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
    int nCode = 0;
    CString strValue;
    if (!bReadPair(nCode, strValue))
        return;
    bool bGoesOn = true;
    while (bGoesOn && strValue != "ENDSEC") {
        if (strValue == "LINE")
            bGoesOn = bReadLine(nCode, strValue);
        else if (strValue == "POLYLINE")
            bGoesOn = bReadPolyLine(nCode, strValue);
        else
            bGoesOn = bSkipEntity(nCode, strValue);
    }
}

bool CRDxfObj::bReadLine(int& nCode, CString& strValue)
{
    CGPoint ptStart, ptEnd;
    while (bReadPair(nCode, strValue)) {
        switch (nCode) {
        case 0:
            vAddPoint(ptStart);
            vAddPoint(ptEnd);
            aEntities.Add(new CRDxfLine(ptStart, ptEnd));
            return true;
        case 10: ptStart.x = dValue(strValue); break;
        case 20: ptStart.y = dValue(strValue); break;
        case 30: ptStart.z = dValue(strValue); break;
        case 11: ptEnd.x = dValue(strValue); break;
        case 21: ptEnd.y = dValue(strValue); break;
        case 31: ptEnd.z = dValue(strValue); break;
        default: break;
        }
    }
    return false;
}

bool CRDxfObj::bReadVertex(CRPolyLine* pPolyLine, int& nCode, CString& strValue)
{
    CGPoint pt;
    while (bReadPair(nCode, strValue)) {
        switch (nCode) {
        case 0:
            vAddPoint(pt);
            pPolyLine->m_aVertices.Add(pt);
            return true;
        case 10: pt.x = dValue(strValue); break;
        case 20: pt.y = dValue(strValue); break;
        case 30: pt.z = dValue(strValue); break;
        default: break;
        }
    }
    return false;
}

bool CRDxfObj::bReadPolyLine(int& nCode, CString& strValue)
{
    auto* pPolyLine = new CRPolyLine;
    bool bGoesOn = bReadPair(nCode, strValue);
    while (bGoesOn) {
        if (nCode != 0) {
            bGoesOn = bReadPair(nCode, strValue);
        } else if (strValue.Find("VERTEX") >= 0) {
            bGoesOn = bReadVertex(pPolyLine, nCode, strValue);
        } else if (strValue.Find("SEQEND") >= 0) {
            aEntities.Add(pPolyLine);
            return bReadPair(nCode, strValue);
        } else {
            // Another entity began without closing the polyline.
            bGoesOn = bReadPair(nCode, strValue);
        }
    }
    delete pPolyLine;
    return false;
}

bool CRDxfObj::bSkipEntity(int& nCode, CString& strValue)
{
    while (bReadPair(nCode, strValue))
        if (nCode == 0)
            return true;
    return false;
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
