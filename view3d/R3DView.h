// The 3D view of a project: the OpenGL view that draws the document through
// its scene renderer, turns mouse, wheel and keys into camera moves, picks
// and selects objects, and can replay the project's 3D text export file.
#pragma once

#include <memory>

#include "core/RBaseView.h"
#include "core/RPointBuffer.h"
#include "view3d/RChordFaces.h"
#include "view3d/OpenGLView.h"
#include "view3d/RGLViewState.h"
#include "view3d/RRenderer.h"

class CDWordArray;
class CRAnimator;
class CRDrawAlt;
class CRBookmark;
class CRBookmarkAr;
class CRShowMode;
class CRObject;
class CRInput;
class CRTruss;
class CRChord;

// The 2D zoom window: it shifts and enlarges the projected picture without
// moving the camera.
struct CR3DZoom
{
    double m_dScale = 1.0;
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
    void vReset() { *this = CR3DZoom(); }
};

// 2, or 1 (print a capture of the window) for developers.
int nGetOpenGLPrintMode();

class CR3DView : public CGOpenGLView, public CRBaseView
{
    DECLARE_DYNCREATE(CR3DView)
public:
    CR3DView();
    ~CR3DView() override;

    enum { nTimerBurst = 100, nTimerAnimation = 101, nTimerHover = 102 };
    enum {
        nModeIdle = 0, nModePan = 1, nModeOrbit = 2, nModeDolly = 3, nModeKeys = 4, nModeWheel = 5,
        nModeLook = 6, nModeBand = 7, nModeInput = 8
    };

    virtual void vForwardChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // CGOpenGLView hooks.
    BOOL SetupContext(CGOpenGLContext* pContext) override;
    void vAfterBitmapRender() override;
    void vInitFrameState() override;
    BOOL vSetPerspective(double dAspect) override;
    BOOL vSetModelView() override;
    BOOL bRenderScene(CGOpenGLContext* pContext) override;
    void vSetFrameOptions(CKapChildFrame* pOptions) override;
    // The view's scene drawn into another renderer, one already sized and
    // made current off the screen (a 3D viewport's picture): with that
    // renderer's camera, show mode and layers, for the frame this view's own
    // pictures are drawn for, in the given drawing mode. The view's own
    // lists, snap records and marks are left as they were.
    void vRenderInto(CRRenderer* pRenderer, int nScene) const;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Printing (R3DViewPrint.cpp): up to 1000 pixels render in full, of the
    // part above only the print quality's share.
    void vGetRenderSize(int cx, int cy, int& nOutCx, int& nOutCy) override;
    // Big renders are asked for once a run.
    BOOL bConfirmMemory(int nMegabytes) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // One page, or a page per bookmark of the page list, in the sheet form.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // Orientation and paper size -9999 keep the printer's; a page list
    // names bookmarks counted from 1.
    void vPrintWithSettings(bool bPdf, bool bPrintNow, int nCopies, const CDWordArray* pPages, int nOrientation,
                            int nPaperSize);
    afx_msg void OnFilePrint3D();
    // "Save as...": the picture rendered anew at a chosen size into a BMP
    // or JPEG file. "Copy": the window's picture to the clipboard.
    afx_msg void OnSaveImage();
    afx_msg void OnCopyImage();

    // CRBaseView.
    // The status bar's information fields of 3D views.
    void vShowStatusFields() override;
    void vCopySettingsFrom(CRBaseView* pOther) override;

    // Picking and selection.
    // The member whose recorded face lies under the window point, and the
    // part of it that was hit.
    CRTruss* pPickTruss(int x, int y, CRChord*& pPart);
    // The member under a resting cursor: named in the information pane and
    // outlined.
    void vHoverAt(int x, int y);
    void vSetHover(CRTruss* pTruss, CRChord* pPart);
    void vOnHoverTimer();
    void vDeleteHoverList();
    // The renderer's cached lists no longer show the model: deleted now
    // when the window's context can be made current, else at the next draw.
    void vDropCachedLists();
    void vDrawHover();
    void vUpdateHoverCursor();
    CObject* pPickObject(int x, int y);
    void vClickSelect(int x, int y);
    void vClearSelection();
    // The project's 3D text export file beside the project file.
    CString strGetSceneFile() const;
    void vReplaySceneFile();

    // Camera operations.
    void vSaveCamera();
    void vMoveCamera(int nMsPerStep, const double adTarget[3], const double adAngles[3], double dPitch,
                     double dTurn, double dZoom);
    void vZoomFull();
    void vZoomPrevious();
    void vUnzoom();
    void vToggleElevation();
    void vSetElevationAngle();
    void vSetOrthoDirection(UINT nCommand);
    int nGetDirectionCommand() const;
    void vZoomWindow(const CRect& rcBand);
    // The band grown to the client's aspect about its own centre.
    static CRect rcGrownToClient(const CRect& rcBand, const CRect& rcClient);
    // Perspective band zoom: the camera moves towards the nearest recorded
    // geometry inside the band, so that the band fills the window.
    void vZoomToBand(const CRect& rcBand);
    // The window depth of the nearest recorded geometry inside the band.
    bool bNearestDepthInBand(int nLeft, int nTop, int nRight, int nBottom, double& dDepth);
    void vStartTimer(UINT nId, UINT nElapse);
    // The model point under a window point from the depth buffer, taken
    // to a snap point of the drawn faces near it; false where nothing was
    // drawn.
    bool bGetCursorPoint(int x, int y, CGPoint& pt);
    // The same without the snap.
    bool bGetDepthPoint(int x, int y, CGPoint& pt);
    // The 3D commands' pick: the model point under the window point.
    bool bPickPoint(CPoint pt, CGPoint& ptModel) { return bGetCursorPoint(pt.x, pt.y, ptModel); }
    // The 3D view of the active document window, or none.
    static CR3DView* pGetActive();
    // The height in model units that the last drawn frame shows, taken at
    // the depth of the model's centre; false before a frame was drawn.
    bool bGetVisibleHeight(double& dHeight) const;

    // The input step of the active 3D command, which takes the left button
    // and typed characters; the previous one is deleted.
    void vSet3DInput(CRInput* pInput);
    CRInput* pGet3DInput() const { return m_p3DInput.get(); }

    // Bookmarks (R3DViewBookmarks.cpp). A new bookmark is not yet in the array.
    CRBookmark* pNewBookmark(CRBookmarkAr* pArray);
    void vUpdateBookmark(int nIndex);
    void vGoToBookmarkIndex(int nIndex, bool bAnimate, bool bQuiet);
    void vGoToBookmark(CRBookmark* pBookmark, bool bAnimate, bool bQuiet);
    void vNextBookmark(int nStep);

    // Animation: starting one ends a running one.
    void vStartAnimation(CRAnimator* pAnimator);
    void vStopAnimation();
    bool bAnimating() const { return m_pAnimator != nullptr; }

    // A command sent to this window itself stops a running animation.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // The member's PDF drawing, when it has one, opens.
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnZoomFull() { vZoomFull(); }
    afx_msg void OnZoomPrevious() { vZoomPrevious(); }
    afx_msg void OnElevation() { vToggleElevation(); }
    afx_msg void OnElevationAngle() { vSetElevationAngle(); }
    afx_msg void OnLightSettings();
    afx_msg void OnSyncLayers();
    afx_msg void OnReloadWallTextures();
    afx_msg void OnReloadTextures();
    // The advice to give the screen more colours, posted by the window's
    // creation on a display of 256 colours or fewer.
    afx_msg void OnColourAdvice();
    // The context menu at the cursor; its choice goes to this view.
    void vShowContextMenu();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnRoofSettings();
    // The drawing-options sheet in its 3D form; true when it changed the
    // picture.
    bool bEditDrawingOptions(CRDrawAlt& sheet);
    afx_msg void OnDrawingOptions();
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    afx_msg void OnNewBookmark();
    // The bookmark editor on the document's bookmarks.
    afx_msg void OnEditBookmarks();
    afx_msg void OnGoToBookmark(UINT nId);
    // The context menu's item of the tenth bookmark (its own id, not "Animate"'s).
    afx_msg void OnGoToTenthBookmark();
    afx_msg void OnNextBookmark() { vNextBookmark(1); }
    afx_msg void OnPreviousBookmark() { vNextBookmark(-1); }
    afx_msg void OnAnimate();
    afx_msg void OnAnimatedDay();
    afx_msg void OnBookmarkStep();
    afx_msg void OnDayStep();
    afx_msg void OnToggleReplay();
    afx_msg void OnUpdateToggleReplay(CCmdUI* pCmdUI);

    // Elevation camera.
    double m_adElevTarget[3] = {-90.0, 0.0, 90.0};
    double m_adElevAngles[3] = {0.0, 0.0, 0.0};
    double m_dElevZoom = 1.0;
    // Previous camera, for "Zoom previous".
    double m_adPrevTarget[3] = {0.0, 0.0, 0.0};
    double m_adPrevAngles[3] = {0.0, 0.0, 0.0};
    double m_dPrevPitch = 0.0;
    double m_dPrevTurn = 0.0;
    double m_dPrevZoom = 0.0;
    bool m_bFastDraw = false;
    std::unique_ptr<CRShowMode> m_pShowMode;
    int m_nMode = nModeIdle;
    int m_nSavedMode = nModeIdle;
    CPoint m_ptBandStart;
    CPoint m_ptLast;
    UINT m_nTimer = 0;
    int m_nMoved = 0;
    short m_nBookmark = -1;
    int m_nHoverHighlight = 1;
    CRTruss* m_pHoverTruss = nullptr;
    CRChord* m_pHoverPart = nullptr;
    // 104 while the outline of the hovered member is compiled.
    unsigned int m_nHoverList = 0;
    // The cursor has rested: the outline shows through what lies in front.
    bool m_bHoverShown = false;
    int m_nBandCtrl = 0;
    int m_nZoomed = 0;
    CR3DZoom m_zoom;
    CRRenderer m_renderer;
    // The transforms of the last drawn frame; cleared until the first.
    CRGLViewState m_viewState;
    // The member faces of the last frame drawn without the cached lists.
    CRChordFaceMap m_ChordFaces;
    // The edges of the faces drawn, for snapping in 3D.
    CRPointBuffer m_SnapBuffer;
    // The cursor rests near a snap point: it is marked with a cross.
    bool m_bSnapped = false;
    CGPoint m_ptSnapped;
    bool m_bReplay = false;
    std::unique_ptr<CRect> m_pBand;
    std::unique_ptr<CRAnimator> m_pAnimator;
    std::unique_ptr<CRInput> m_p3DInput;
    // The model point under the cursor while a 3D input drags, where the
    // distance command's measuring line ends.
    CGPoint m_ptMeasureEnd;
    bool m_bMeasureEnd = false;

    // "InfoSettings"/"AnimatePause", read by every 3D view.
    static int s_nAnimatePause;

protected:
    void vDrawBand();
    void vDrawMeasuringLine();
    void vDrawSnapCross();
    DECLARE_MESSAGE_MAP()
};

class CRCommon;
// The drawing-options sheet in its 3D form on a show mode, for a 3D view or
// none: the project's z tolerance (real setting 29), the level (flag 37)
// and the animation pause; true when OK changed anything.
bool bEditDrawingOptions3D(CR3DView* pView, CRDrawAlt& sheet, CRShowMode* pShowMode, CRCommon* pCommon);

