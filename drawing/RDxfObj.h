// A DXF drawing used as a picture: the lines and polylines of an ASCII DXF
// file, fitted into a device rectangle and drawn with the current pen.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GRect.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CDC;
class CRViewTransform;
class CStdioFile;

// One entity read from the file.
class CREntities
{
public:
    virtual ~CREntities() = default;
    virtual void vDraw(CDC* pDC, const CRViewTransform& transform, int nMode, const CGPoint& pt);
};

class CRDxfLine : public CREntities
{
public:
    CRDxfLine(const CGPoint& ptStart, const CGPoint& ptEnd) : m_ptStart(ptStart), m_ptEnd(ptEnd) {}
    void vDraw(CDC* pDC, const CRViewTransform& transform, int nMode, const CGPoint& pt) override;
    CGPoint m_ptStart, m_ptEnd;
};

// Always drawn open: a closing segment is never added.
class CRPolyLine : public CREntities
{
public:
    void vDraw(CDC* pDC, const CRViewTransform& transform, int nMode, const CGPoint& pt) override;
    CGPointArray m_aVertices;
};

class CRDxfObj : public CObject
{
public:
    CRDxfObj() = default;
    ~CRDxfObj() override;
    CRDxfObj(const CRDxfObj&) = delete;
    CRDxfObj& operator=(const CRDxfObj&) = delete;

    // Nothing is reported; a file that cannot be read leaves no entities.
    bool bRead(const CString& strFile);
    void vFit(int nLeft, int nTop, int nRight, int nBottom);
    // Nothing is drawn before a fit that could size the drawing.
    void vDraw(CDC* pDC, void* pUnused, int nMode);

    double dScale = 0.0;
    CGRect rcExtents = CGRect(0.0, 0.0, 0.0, 0.0);
    CGPoint ptWorldCentre;
    int nDevLeft = 0, nDevTop = 0, nDevRight = 0, nDevBottom = 0;
    int nDevCentreX = 0, nDevCentreY = 0;
    CPtrArray aEntities;

private:
    bool bReadPair(int& nCode, CString& strValue);
    void vReadSection();
    void vReadHeader();
    void vSkipTables();
    void vReadBlocks();
    void vSkipBlock();
    void vReadEntities();
    // Each reads its entity up to the code-0 pair that follows it, which is
    // then the current pair; m_bEnded tells that the file ended first.
    void vReadLine();
    void vReadPolyLine();
    void vReadVertex(CRPolyLine* pPolyLine);
    void vSkipEntity();
    void vAddPoint(const CGPoint& pt);

    bool bNextPair() { return !(m_bEnded = !bReadPair(m_nCode, m_strValue)); }

    CStdioFile* m_pFile = nullptr;
    int m_nCode = 0;
    CString m_strValue;
    bool m_bEnded = false;
    bool m_bFitted = false;
};
