// The drawing-sheet form: a small template (".sec" file) that draws the
// sheet border, title block, logo and signatures in 0.1 mm with y upwards,
// marks where the sheet's picture goes and queues the sheet's texts, whose
// placeholders are filled when they are drawn on top of the picture.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxGeom.h"

class CArchive;
class CDC;
class CKapDoc;
class CRPrint;

// One queued text of a form.
struct CRFormTextJob
{
    CString strText;
    // Device units, the origin already applied; the baseline lies on nY.
    int nX = 0;
    int nY = 0;
    int nHeight = 0;
    // 1 bold, 2 thin, anything else normal.
    int nWeight = 0;
    int nUnderline = 0;
    // The device's horizontal alignment: 0 left, 2 right, 6 centred.
    int nAlign = 0;
};

// The text, then the anchor, height, weight, underline and alignment as
// 32-bit values.
template <>
void AFXAPI SerializeElements<CRFormTextJob>(CArchive& ar, CRFormTextJob* pJobs, INT_PTR nCount);

class CRForm : public CList<CRFormTextJob, const CRFormTextJob&>
{
public:
    // pData points at the caller's drawing scale, which an enlarged sheet
    // scales down with the form; both may be null.
    CRForm(CDC* pDC, double* pData, CRPrint* pPrint, bool bProductionSet);
    ~CRForm() override;
    CRForm(const CRForm&) = delete;
    CRForm& operator=(const CRForm&) = delete;

    // "$ROW" and "$COL", made when missing.
    void vExecRowCol(int nRow, int nCol);
    void vSetTypeValues(const CDWordArray& arValues);
    void vSetPageNumbers(int nPageNo, int nPageCount);
    // Lines come from the array (each taken out as it is read) instead of
    // the file; answers the source it replaces.
    CStringArray* pSetLineSource(CStringArray* pNewLines);

    // Draws the form from the file onto the printable rectangle and appends
    // its picture rectangles to arRects. Nothing at all happens when the
    // device refuses the metric mapping or the file cannot be read.
    void vPrint(const CString& strFile, const CRect& rcPrint, bool bIsPreview, CArray<CRect, CRect&>& arRects,
                bool bDrawTextsNow);
    // The queued texts, first to last, with their placeholders filled.
    void vOutputTextJobs();

    // Runs the current line source to its end.
    void vExecLine();

    // Replaces the first placeholder ("<" field ">") of the text by its value.
    void vExpandField(CString& strText);
    // Every placeholder in turn, the search going on after each one filled;
    // a "<" without a ">" after it ends the filling.
    void vExpandFields(CString& strText);
    // The named fields "200" to "318"; false for any other field text.
    bool bGetFieldValue(CString& strField);

    // The variable's value; false when no variable has the name (the first
    // of several with one name answers).
    bool bGetVariable(const CString& strName, int& nValue) const;

    CDC* pDC;
    double* pData;
    CRPrint* pPrint;
    bool bPreview = false;
    int nEnlarge = 0;
    CStringArray arNames;
    CArray<int, int> arValues;
    CDWordArray arTypeValues;
    int nPage = 0;
    int nPageCount = 0;
    bool b3D = false;
    CArray<CRect, CRect&> arPictures;
    CRect rcPrintable;
    double dFactor = 1.0;
    CPoint ptOrigin;
    CPoint ptStart;
    CStdioFile file;
    CStringArray* pLines = nullptr;
    bool bProductionSet;

private:
    bool bReadLine(CString& strLine);
    void vSetVariable(const CString& strName, int nValue);
    // A number or a variable with an optional sign; false when invalid.
    bool bGetValue(const CString& strToken, int& nValue) const;
    int nEvaluate(const CStringArray& arTokens, int nFirst) const;
    bool bCondition(const CStringArray& arTokens, int nFirst, int nLast) const;
    // A coordinate or size of a drawing command, in device units.
    bool bGetCoord(const CString& strToken, int& nValue) const;
    int nFormUnits(int nValue) const;
    void vClampPoint(CPoint& pt) const;
    void vClampRect(CRect& rc) const;
    void vDrawRect(const CString& strKeyword, const CStringArray& arTokens, bool bFilled, bool bFromEdges);
    void vDrawLine(const CString& strKeyword, const CStringArray& arTokens);
    void vMoveOrigin(const CStringArray& arTokens, bool bClamp);
    void vAddPicture(const CStringArray& arTokens);
    void vSetInstruction(const CStringArray& arTokens);
    void vQueueText(const CString& strKeyword, const CStringArray& arTokens, bool bLiteral);
    bool bCentredRect(const CStringArray& arTokens, CRect& rc) const;
    void vDrawLogo(const CString& strKeyword, const CStringArray& arTokens);
    void vDrawSignature(const CString& strKeyword, const CStringArray& arTokens);
    void vRunLoop(const CStringArray& arTokens);
    void vDrawTextJob(const CRFormTextJob& job);
    CString strNumericField(int nField);
    CKapDoc* pGetDoc() const;
};

// The pen width written after a drawing keyword (FRAME3: 3); 0 without digits.
int nGetPenWidth(const CString& strKeyword, int nSkip);
