// Formatted, multi-line annotation text. Its content is one RTF string; the
// rich-edit control reads it back character by character into a table of
// character styles and lines of runs of equal style, which the object
// measures and draws at its anchor, under its angle, with its vertical
// anchor. The styles and lines are never stored: they are rebuilt from the
// RTF when first needed.
#pragma once

#include <vector>

#include "core/GPoint.h"
#include "core/RObject.h"
#include "platform/afx/AfxString.h"

struct GUID;

class CDC;
class CFont;
class CSize;
class CGRect;
class CKapView;
class CRDrawContext;
class CRichEditCtrl;
class CRCassette;
class CRScriptOut;
class CRText;
class CRViewTransform;
class CStringArray;
class CWnd;

struct RichTextStyle
{
    CString strFace;
    BYTE bBold = 0;
    BYTE bItalic = 0;
    BYTE bUnderline = 0;
    COLORREF crColour = 0;
    // The fixed character size when the text has one, else twips.
    double dSize = 0.0;

    bool operator==(const RichTextStyle& o) const
    {
        return strFace == o.strFace && bBold == o.bBold && bItalic == o.bItalic && bUnderline == o.bUnderline &&
               crColour == o.crColour && dSize == o.dSize;
    }
    bool operator!=(const RichTextStyle& o) const { return !(*this == o); }
};

struct RichTextRun
{
    int nStyle = 0;
    double dWidth = 0.0;
    double dHeight = 0.0;
    CString strText;
};

struct RichTextLine
{
    std::vector<RichTextRun> aRuns;
    // 1 left, 2 right, 3 centre; 0 when none was read.
    short nAlign = 0;
    double dWidth = 0.0;
    double dHeight = 0.0;
    // Device pixels.
    double dDescent = 0.0;
};

class RichText : public CRObject
{
    DECLARE_SERIAL(RichText)
public:
    enum { VALIGN_TOP = 0, VALIGN_MIDDLE = 6, VALIGN_BOTTOM = 8 };
    enum { ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTRE = 3 };
    // The control the hidden readers create.
    enum { IDC_HIDDEN_EDIT = 147147 };

    RichText();
    RichText(const RichText& other);
    ~RichText() override;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    int bEditProperties(CRSelAr* pSelection) override;
    void vMove(double dx, double dy) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    void vCopy(const CRObject* pSource) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vTransform(const CRScaling& scaling) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nFlag) override;
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    void vMoveBy(const CGPoint& vMove) override { m_ptAnchor += vMove; }
    void vSetCentrePnt(const CGPoint& p) override { m_ptAnchor = p; }
    void GetCentrePnt(CGPoint& ptResult) override { ptResult = m_ptAnchor; }
    double dGetAngle() override { return m_dAngle; }
    void vWriteScript(CRScriptOut& out) override { vWriteRichTextEx(out); }

    // A copy at the point, added to the active document; null without one.
    RichText* pCopyAndAdd(const CGPoint& pt);

    void vInitScale();
    // Rebuilds the styles and lines from the control, streaming the RTF in
    // first when the control is empty.
    void vParseRichEdit(CRichEditCtrl& ctrl);
    // Through a hidden control under the window (the view's when none is
    // given); nothing when there is neither.
    void vParseThroughControl(CKapView* pView, CWnd* pWnd);
    // The remembered table made again from the project through a hidden
    // control under the window (drawing/RRichTables.cpp); false without a
    // table kind or when the new table came out empty.
    bool bRefreshTable(CWnd* pParent, CRCassette* pCassette);
    // The cassette information table of the cassette, kept up to date.
    void vMakeCassetteTable(CRCassette* pCassette);
    // The decking table of the kind (13 count, 14 detailed) for the
    // cassette's decking, without remembering the kind.
    void vFillForCassette(CRCassette* pCassette, int nKind);
    // The label of the decking inventory's sheet item of that id becomes
    // the whole text; nothing for an id the inventory does not hold.
    void vInsertInventoryText(const GUID& itemId);
    void vClearContent();
    CGPoint GetAnchor(const CRViewTransform& transform) const;

    // Measuring and drawing.
    void vLayout(CDC* pDC, const CRViewTransform& transform, double& dTotalHeight, double& dMinLeft, double& dMaxRight);
    CGRect GetTextBoundRect(CDC* pDC, const CRViewTransform& transform);
    // For an owner with a transform and a window of its own; 0 without them.
    double dGetTextHeight(CDC* pDC, const CRViewTransform* pTransform, CWnd* pWnd);
    double dGetMinHeight(const CRViewTransform& transform) const;
    double dGetMinPaperHeight(const CRViewTransform& transform) const;
    double dGetVertOffset(double h) const;
    bool bIsVisible(CRDrawContext* pContext, int nMode);

    // Conversions.
    void vSetFromText(CRText& text);
    void vSetText(const CString& strText);
    // The caller owns the result; null without content.
    CRText* pAsText();
    // The plain text an older file format keeps in the rich text's place:
    // the lines are read from the RTF first, through a control under the
    // view, when nothing has read them yet. Null without content.
    CRText* pAsTextForOldFormat(CKapView* pView);
    CString strGetPlainText() const;
    static int nGetFirstFormat() { return 469; }
    bool bGetAskedVariables(CStringArray& aVariables) const;
    void vWriteRichTextEx(CRScriptOut& out) const;
    // The RTF a plain string gets when the text has no content yet.
    static CString strDefaultRtf(const CString& strText);
    // The same rich text without line ends, for one line of a design script.
    static CString strRtfOnOneLine(const CString& strRtf);

    CString m_strRtf;
    CGPoint m_ptAnchor;
    int m_nScreenX = 0;
    int m_nScreenY = 0;
    double m_dHeight = 0.0;
    double m_dScaleRef = 1.0;
    double m_dSizeFactor = 1.0;
    double m_dAngle = 0.0;
    BYTE m_bScreenAnchored = 0;
    BYTE m_bLockedText = 0;
    int m_nVertAlign = VALIGN_TOP;
    BYTE m_bPaperHeight = 1;
    std::vector<RichTextStyle> m_aStyles;
    std::vector<RichTextLine> m_aLines;
    int m_nTableKind = 0;
    BYTE m_bHasVariables = 0;
    BYTE m_bSubstituted = 0;

private:
    // The text a substituted drawing copy registers its pick box for.
    RichText* m_pPickOwner = nullptr;
    bool bValidStyle(int nStyle) const { return nStyle >= 0 && nStyle < (int)m_aStyles.size(); }
    double dRunHeight(const RichTextStyle& style, const CRViewTransform& transform) const;
    void vSelectRunFont(CDC* pDC, const CRViewTransform& transform, const RichTextStyle& style, double h, CFont& font);
    void vDrawLine(CDC* pDC, CRDrawContext* pContext, int k, const CGPoint& a, double dTotalHeight, bool bLegible,
                   bool bRecording, int nMode, const std::vector<std::vector<CSize>>& aSizes);
    void vDrawFrame(CRDrawContext* pContext, int nMode, const CGPoint& a, double H, double L, double R, bool bLegible,
                    double dRatio);
    [[noreturn]] void vThrowTextBox(const CGPoint& a, double dWidth, double dHeight) const;
    void vRegisterPickBox(CRDrawContext* pContext, int nMode, const CGPoint& a, double H, double L, double R);
    void vBoxCorners(const CGPoint& a, double H, double L, double R, CGPoint aCorners[4]) const;
};
