// The sheet viewport that shows a rendered picture of the project's 3D
// model inside its frame, seen from one of the document's bookmarks. The
// picture is kept until something asks for a new one.
#pragma once

#include <cstdint>

#include "drawing/ImageObject.h"
#include "views/RViewPort.h"

class CKapView;
class CRCassette;

class CR3DViewPort : public CRViewPort
{
    DECLARE_SERIAL(CR3DViewPort)
public:
    // Made by class name when a project is read.
    CR3DViewPort();
    CR3DViewPort(const CGRect& rcFrame, const CRShowMode* pShowMode);
    ~CR3DViewPort() override;

    void Serialize(CArchive& ar) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // The cassette print's form of the drawing.
    void vDrawForPanel(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass);
    // The bookmark to look from.
    int bEditProperties(CRSelAr* pSelection) override;
    bool bEditOptions() override;
    void vResetView() override { m_bPictureValid = 0; }
    void vCopySettings(CRViewPort* pTarget) override;
    bool bIs3D() const override { return true; }
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;

    // "3D detail": "(default)" and the document's bookmarks; true on OK.
    bool bSelectBookmark();
    void vRender(CDC* pDC, CRDrawContext* pContext, int nMode);
    void vRenderForPanel(CDC* pDC, CRDrawContext* pContext, int nMode);

    // The cassette a cassette page shows in this panel; its own scene is
    // rendered instead of the view's. Not stored, not owned.
    CRCassette* m_pPanelCassette = nullptr;

    CImageObject m_picture;
    BYTE m_bPictureValid = 0;
    int32_t m_nBookmark = -1;

    // Panel renderings running in the process, for the 3D drawing that
    // must know it draws into a cassette page.
    static int s_nPanelRenderings;

private:
    // The shared steps of both renderings; bPanel draws the view's own 3D
    // scene in print quality for kind 2.
    void vRenderWith(CDC* pDC, CRDrawContext* pContext, int nMode, bool bPanel);
};
