// The context of one drawing pass: the drawing device, the view's transform
// and its display flags. Every object's draw operation receives one and
// draws through its primitives, which register what they draw in the view's
// snap and pick buffer and put it on the device.
#pragma once

#include "core/GRect.h"
#include "views/RViewTransform.h"
#include "platform/win32/WinTypes.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CBrush;
class CDC;
class CFont;
class CGLine;
class CGPointArray;
class CKapView;
class CPen;
class CRDC;
class CRLayers;
class CRObject;
class CRShowMode;
class CRViewTransform;
class CSize;
class CString;
struct LOGFONT;
struct TextMeasureKey;

// Lets a pass draw with display flags and a layer table of its own (print
// passes, sheet viewports, details); display flag 54 stays off while it lives.
class CRDrawSetup
{
public:
    CRDrawSetup(CRShowMode* pShowMode, CRLayers* pLayers, int iCurrentLayer);
    ~CRDrawSetup();
    CRDrawSetup(const CRDrawSetup&) = delete;
    CRDrawSetup& operator=(const CRDrawSetup&) = delete;

    CRShowMode* pShowMode;
    CRLayers* pLayers;
    int iCurrentLayer;
    int nSavedFlag54;
};

class CRDrawContext
{
public:
    enum { OUTPUT_SCREEN = 0, OUTPUT_HIGHLIGHT = 1, OUTPUT_PRINTER = 2, OUTPUT_PAN = 3, OUTPUT_DXF = 4 };

    // A pass for a view: its transform and display flags. With bBoundingBox
    // nothing reaches the device; the pass only gathers its extent.
    CRDrawContext(CDC* pDC, CKapView* pView, int nOutputKind, bool bBoundingBox = false,
                  const CRDrawSetup* pSetup = nullptr);
    // A pass without a view, on a transform and display flags of its own.
    CRDrawContext(CDC* pDC, const CRViewTransform* pTransform, const CRShowMode* pShowMode,
                  int nOutputKind = OUTPUT_SCREEN);
    // A pass onto a device of the caller's (taken over), e.g. one that
    // records what reaches it.
    CRDrawContext(CRDC* pDevice, CKapView* pView, int nOutputKind);
    ~CRDrawContext();
    CRDrawContext(const CRDrawContext&) = delete;
    CRDrawContext& operator=(const CRDrawContext&) = delete;

    CDC* pGetDC() const;
    CRDC* pGetDevice() const { return m_pDevice; }
    // A font of the description that lives as long as the pass, made once
    // for every text of the pass that asks for the same; past a few dozen
    // kept, the caller's own fallback is made and given instead. Either is
    // selected back out before the caller returns.
    CFont* pKeptFont(const LOGFONT& lf, CFont& fallback);
    // The device's measure of a text in the font selected now, as
    // GetTextExtent gives it: a plan labels every truss of a mark with the
    // same text in the same font, so the pass measures each text once for
    // every font and device scale it is measured in.
    CSize szTextExtent(CDC* pDC, const CString& strText);
    // The description vDescribeDrawFontByIndex gives in the pass's transform
    // as it is now; it stands until the next ask. Every truss mark of a plan
    // asks for the same two or few more, so the few asked last are kept.
    const LOGFONT& lfDrawFontByIndex(double dWorldHeight, double dTextAngle, int nUnderline, int nWeight,
                                     int nFontIndex);
    // pKeptFont of that description.
    CFont* pKeptDrawFontByIndex(double dWorldHeight, double dTextAngle, int nUnderline, int nWeight,
                                int nFontIndex, CFont& fallback);
    // Whether texts on the device may be measured in a font it does not
    // hold: not on a metafile, which records every font selected.
    bool bMeasuresUnselected(const CDC* pDC) const;
    // szTextExtent with a font of the description selected, the device left
    // in the font it holds: the font is made and selected only for a text
    // the pass has not measured in it yet.
    CSize szTextExtentIn(CDC* pDC, const LOGFONT& lf, const CString& strText);
    CKapView* pGetView() const { return m_pView; }
    const CRViewTransform* pGetTransform() const { return m_pTransform; }
    int nGetOutputKind() const { return m_nOutputKind; }
    bool bIsRealDC() const { return m_bRealDC; }
    // A pass of a view's own that only measures: it fills the view's snap
    // buffer and puts nothing on the device or into a file. What it records
    // for replays the next paint records anew.
    bool bMeasuresOnly() const;

    // The display flags of the pass; null without any.
    const CRShowMode* pGetShowMode() const { return m_pShowMode; }
    // Display flag n of the pass; 0 without display flags. Asked several
    // times by every object the pass draws: in line.
    int iGetShowValue(int nIndex) const
    {
        return unsigned(nIndex) < unsigned(m_nShowFlags) ? int(short(m_pShowFlags[nIndex])) : 0;
    }
    bool bShow(int nIndex) const { return unsigned(nIndex) < unsigned(m_nShowFlags) && m_pShowFlags[nIndex] != 0; }
    bool bLayerVisible(int nLayer) const;
    int iGetCurrentLayer() const { return m_iCurrentLayer; }
    // False only while printing without colour: objects then draw black.
    bool bPrintTestFlag() const;
    bool bPenVisible() const;
    // What a bounding-box pass gathered, in world units; empty otherwise.
    CGRect rcGetExtent() const;
    const CGRect& rcGetClip() const { return m_rcClip; }
    void vSetClipRect(const CGRect& rc) { m_rcClip = rc; }

    // Set by the document's text passes while they run; returns the state before.
    bool bSetTextPass(bool bOn)
    {
        const bool bOld = m_bTextPass;
        m_bTextPass = bOn;
        return bOld;
    }
    bool bInTextPass() const { return m_bTextPass; }

    // DXF output: clipping to the clip rectangle (on unless an export
    // switches it off) and the text style of texts (empty: the font's face).
    void vSetClipping(bool bClip) { m_bClip = bClip; }
    void vSetTextStyle(const CString& strStyle);

    // Level-of-detail sections: true when the view's scale being above 0.2
    // and the flag agree.
    bool bDetailLevel(bool bFlag) const;
    // Whether a text of the world height is big enough to read on screen;
    // a negative height always is.
    bool bTextLegible(double dWorldHeight) const;
    // Solid mode of the view; with the 2D scene it also selects a solid
    // brush of the colour.
    void vSetFill(bool bFill, COLORREF cr);
    // Bracket a cached viewport section: the view's transform and the clip
    // rectangle are kept aside and put back, and the device context goes
    // back to its last saved state.
    void vSaveTransform();
    void vSaveClipRect();
    void vRestoreTransform();
    void vRestoreClipRect();
    void vRestoreDC();
    // 1 or 2 while an object draws the lines that stand in for a text of
    // the world height; such lines are cached as text lines.
    int m_iTextLineMode = 0;
    double m_dTextHeight = -1.0;

    // Tags that registered primitives carry into the snap and pick buffer.
    short nSetType(short nType);
    CRObject* pSetObject(CRObject* pObject, int nDrawArg);
    bool bSetCollectSnap(bool bCollect);
    bool bLockTagging(bool bLock);
    short nGetType() const { return m_nType; }
    CRObject* pGetObject() const { return m_pObject; }
    bool bCollectsSnap() const { return m_bRealDC && m_bCollectSnap && m_nOutputKind != OUTPUT_DXF; }

    // The context owns one pen and one brush; each returns what the device
    // had selected before.
    CPen* pSelectPen(CPen* pPen);
    // The same for a solid pen of the width and colour, without a pen of
    // the caller's made and deleted for each object drawn.
    CPen* pSelectSolidPen(int nWidth, COLORREF cr);
    CBrush* pSelectBrush(CBrush* pBrush);
    // The solid brush of the fill colour and the solid pen of width 1 of
    // the line colour, as a brush made with the colour and the solid pen
    // above select them, for a caller that puts back neither: every sweep
    // of every member selects a pair.
    void vSelectSolidPair(COLORREF crFill, COLORREF crLine);
    void vSetHighlight(bool bOn, COLORREF cr);

    int iSetLineType(int nType, double dDash, double dGap, double dDot, bool bFlag);
    // A user line type of the document by index; out of range changes nothing.
    void vUseLineType(int nIndex);
    // The current pen's style and width; false without one.
    bool bGetPen(int& nStyle, int& nWidth, COLORREF& cr) const;
    void vGetLineType(int& nType, double& dDash, double& dGap, double& dDot) const
    {
        nType = m_iLineType;
        dDash = m_dDash1;
        dGap = m_dDash2;
        dDot = m_dDash3;
    }

    // A snap-only pass registers everything as type 33 without objects.
    void vSetSnapOnly(bool bSnapOnly) { m_nOutputKind += bSnapOnly ? 100 : -100; }
    CBrush* pSelectStockBrush(int nObject);

    // Straight primitives, world points.
    void vLine(const CGPoint& a, const CGPoint& b);
    void vSegment(const CGLine& line);
    // Registers the point for snapping; draws nothing.
    void vSnapPoint(const CGPoint& p);
    // With bFill the inside is filled with the current brush first, drawn
    // and recorded alike; the four edges register as segments.
    void vRectangle(const CGPoint& a, const CGPoint& b, bool bFill);
    bool bBoxVisible(const CGPoint& a, const CGPoint& b) const;
    // The device rectangle of the world rectangle filled in the colour, with
    // no outline, recorded as a label's ground so that a replay fills it too
    // (over a viewport's contents through the scene); screen only.
    void vFillBox(const CGRect& rc, COLORREF cr);
    // The inside of the closed outline filled in the colour, with no
    // outline, drawn and recorded in the plan's order, so that a replay and
    // the scene fill it where the paint that recorded it did; screen only.
    // A label's ground plays with the texts as well.
    void vFillOutline(const CGPoint* pPnts, int nCount, COLORREF cr, bool bLabelGround = false);
    void vLineOut(const CGPoint& a, const CGPoint& b);
    void vLineTyped(const CGPoint& a, const CGPoint& b, int nLineType);
    void vDeviceLine(const CGPoint& a, const CGPoint& b);
    void vClosedPolyline(const CGPoint* pPnts, int nCount);
    void vPolylineAr(const CGPointArray& aPnts);
    void vPolyline(const CGPoint* pPnts, int nCount);
    bool bClipLine(CGPoint& a, CGPoint& b) const;
    bool bSegmentVisible(const CGPoint& a, const CGPoint& b) const;
    // The outline cut at the clip rectangle side by side, in place.
    bool bClipPolygon(CGPointArray& aPnts) const;
    // While clipping: both ends lie on one side of the clip rectangle, an
    // edge that clipping laid along the border.
    bool bOnClipBorder(const CGPoint& a, const CGPoint& b) const;

    // Curves and text, world values.
    void vCircle(const CGPoint& ptCentre, double dRadius, bool bFill);
    void vArc(const CGPoint& ptCentre, double dRadius, const CGPoint& ptStart, const CGPoint& ptEnd, bool bFill);
    void vArcSegments(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCentre, double dRadius,
                      bool bFill);
    // Straight to the screen device in its bounding square: no snaps, no
    // display cache, no DXF; angles in degrees.
    void vArcGdi(const CGPoint& ptCentre, double dRadius, double dStartAngle, double dEndAngle);
    // The outline of the ellipse inscribed in the device box the points
    // span, in the current pen, recorded like a circle so that a replay
    // draws it too; screen only: no snaps, no DXF.
    void vEllipseInBox(const CGPoint* pPnts, int nCount);
    // An X about the point, its arms nArm device units along both device
    // axes, in the current pen and solid, recorded as lines so that a
    // replay draws it too; no snaps, no DXF.
    void vDeviceCross(const CGPoint& pt, int nArm);
    // A filled ring between the two radii.
    void vRing(const CGPoint& ptCentre, double dOuter, double dInner);
    // vMajor: end of the major axis relative to the centre; parameters in
    // radians, 0 to 2 pi for the whole ellipse.
    void vEllipse(const CGPoint& ptCentre, const CGPoint& vMajor, double dRatio, double dStart, double dEnd);
    // With the font, colour and alignment selected in the device context;
    // nAlign -1 leaves the reference point as it is.
    void vText(const CGPoint& pt, double dHeight, double dAngle, const CString& strText, int nAlign);

private:
    // What the primitives send to the DXF writer (RDrawContextDxf.cpp).
    void vDxfSelectLayer() const;
    void vDxfLine(const CGPoint& a, const CGPoint& b);
    void vDxfPolyline(const CGPoint* pPnts, int nCount);
    void vDxfCircle(const CGPoint& ptCentre, double dRadius);
    // The visible pieces of the arc, counter-clockwise from its start to its
    // end (the whole circle when they meet), as start and end points.
    bool bClipArc(const CGPoint& ptCentre, const CGPoint& ptStart, const CGPoint& ptEnd,
                  std::vector<std::pair<CGPoint, CGPoint>>& aPieces) const;
    void vDxfArc(const CGPoint& ptCentre, double dRadius, const CGPoint& ptStart, const CGPoint& ptEnd);
    void vDxfText(const CGPoint& pt, double dHeight, double dAngle, const CString& strText);
    void vDxfDeclareLineType(bool bEntity) const;
    CGPoint ptDxf(const CGPoint& p) const;
    void vInit(const CRDrawSetup* pSetup);
    void vReleaseGdi();
    struct SOwnPen;
    // Without bAnswerOld they answer null, not what the device held.
    CPen* pApplyPen(CPen* pPen, const LOGPEN* pLook = nullptr, bool bAnswerOld = true);
    CPen* pSelectOwnPen(const SOwnPen* pOwn, bool bAnswerOld = true);
    CBrush* pApplyBrush(CBrush* pBrush, bool bAnswerOld = true);
    void vRegisterSegment(const CGPoint& a, const CGPoint& b);
    // The device ellipse in the box of the two world corners, filled with
    // the current brush or hollow.
    void vBoxEllipse(const CGPoint& wa, const CGPoint& wb, bool bFill);
    // The world outline filled with the current brush and no outline pen,
    // drawn and recorded alike.
    void vFillWithoutPen(const CGPoint* pPnts, int nCount, bool bLabelGround);

    CRDC* m_pDevice;
    bool m_bRealDC;
    CKapView* m_pView;
    const CRViewTransform* m_pTransform;
    const CRShowMode* m_pShowMode;
    // Its flags and their count; none without display flags.
    const UINT* m_pShowFlags = nullptr;
    int m_nShowFlags = 0;
    const CRLayers* m_pLayers = nullptr;
    // The layer asked last, its answer and the table as it was then: every
    // object a pass draws asks for its layer, nearly all for the same.
    struct SLayerAsked
    {
        unsigned long long nRevision = 0;
        int nLayer = 0;
        unsigned char nCurrentOnly = 0, nShowAllBackground = 0;
        bool bShown = false;
    };
    mutable SLayerAsked m_layerAsked;
    int m_nOutputKind;
    CGRect m_rcClip;
    CBrush* m_pOldBrush = nullptr;
    CBrush* m_pBrush = nullptr;
    CPen* m_pPen = nullptr;
    CPen* m_pOldPen = nullptr;
    // The pens and brushes the pass has selected, one of each kind: callers
    // select back what a selection returned, also after selecting others in
    // between, so they live as long as the pass; and the next object that
    // asks for the same kind gets the one made already.
    // Each pen keeps how it describes itself, so that selecting it again
    // need not ask the device for it.
    struct SOwnPen
    {
        CPen* pPen = nullptr;
        UINT nStyle = 0;
        LONG nWidth = 0;
        COLORREF cr = 0;
    };
    std::map<std::tuple<UINT, LONG, COLORREF>, SOwnPen> m_aOwnPens;
    std::map<std::tuple<UINT, COLORREF, ULONG_PTR>, CBrush*> m_aOwnBrushes;
    // The two kinds asked for last, the latest first: a member's two sweeps
    // ask for the pairs of its design state, nearly all members for the same.
    std::array<std::pair<std::tuple<UINT, LONG, COLORREF>, const SOwnPen*>, 2> m_aLastOwnPens {};
    std::array<std::pair<std::tuple<UINT, COLORREF, ULONG_PTR>, CBrush*>, 2> m_aLastOwnBrushes {};
    // By the bytes of their descriptions, looked up without a key of their
    // own: every text of a plan asks.
    std::map<std::string, CFont*, std::less<>> m_aKeptFonts;
    // The texts measured, by what a device's measure depends on besides
    // the text.
    struct STextMeasures;
    std::vector<std::unique_ptr<STextMeasures>> m_aTextMeasures;
    // Null once the pass keeps the most tables.
    STextMeasures* pMeasuresFor(const TextMeasureKey& key);
    struct SDrawFonts;
    std::unique_ptr<SDrawFonts> m_pDrawFonts;
    size_t nDrawFontEntry(double dWorldHeight, double dTextAngle, int nUnderline, int nWeight, int nFontIndex);
    const SOwnPen* pOwnPen(UINT nStyle, LONG nWidth, COLORREF cr);
    CBrush* pOwnBrush(UINT nStyle, COLORREF cr, ULONG_PTR nHatch);
    CBrush* pSelectBrushLike(UINT nStyle, COLORREF cr, ULONG_PTR nHatch, bool bAnswerOld = true);
    CRObject* m_pObject = nullptr;
    short m_nType = 0;
    bool m_bCollectSnap = true;
    bool m_bLocked = false;
    int m_iLineType = 0;
    double m_dDash1 = 0.0;
    double m_dDash2 = 0.0;
    double m_dDash3 = 0.0;
    int m_iCurrentLayer = 0;
    bool m_bTextPass = false;
    bool m_bClip = true;
    CRViewTransform m_SavedTransform;
    CGRect m_rcSavedClip;
    // Kept as bytes so that the header needs no string class.
    char m_szTextStyle[64] = {};
};

// The type a primitive registers under: snap-only passes (draw argument 100
// and more) register everything as type 29.
inline bool bIsSnapOnlyKind(short nValue) { return nValue >= 100; }
inline int nTypeForOutput(int nType, int nDrawArg) { return bIsSnapOnlyKind(short(nDrawArg)) ? 29 : nType; }

namespace kvdrawcontext
{
// The view records its current main cache in this pass: what it draws is
// kept whole, unclipped.
bool bMainCacheDirty(const CKapView* pView);
// The main window's layout auto-update switch; on without a main window.
bool bLayoutAutoUpdate();
} // namespace kvdrawcontext

// Two device rectangles start at the same left edge (within nDx) and
// share a row: a top or bottom edge within nDy of one of the other's, or
// one's vertical span holding the other's.
bool bRectsMatch(const RECT& a, const RECT& b, int nDx, int nDy);

class CGPointArray;
// Orders the points by their angle about the centre, counted
// counter-clockwise from the direction of the reference point (arc clipping).
void vSortByAngle(CGPointArray& aPnts, const CGPoint& ptCentre, const CGPoint& ptReference);
