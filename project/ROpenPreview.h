// The preview of project files in the open dialog and the project lists:
// the two small pictures and the design code stored at the head of a
// project file, read without opening the project.
#pragma once

#include "dialogs/GPreviewFileDialog.h"
#include "platform/win32/WinTypes.h"

class CROpenPreview : public CAbstractPreview
{
public:
    CROpenPreview() = default;
    ~CROpenPreview() override;
    CROpenPreview(const CROpenPreview&) = delete;
    CROpenPreview& operator=(const CROpenPreview&) = delete;

    void vClear() override;
    // Viewer packages (".kqv") have no preview: the pictures shown stay.
    void vSetFile(const CString& strPath) override;
    // The project named after the folder, else the folder's first project.
    void vSetFolder(const CString& strPath) override;
    // Picture 0 is the plan, 1 the second one; drawn as large as fits into
    // the rectangle less 3 pixels each side, centred, on white.
    void vDraw(CDC* pDC, int nLeft, int nTop, int nWidth, int nHeight, int nPicture) override;
    uint16_t nGetDesignCode() override { return uint16_t(m_eDesignCode); }

    HENHMETAFILE hGetPicture(int nPicture) const { return nPicture == 0 ? m_hPlan : m_hSecond; }
    // The largest rectangle of the picture's proportions inside the frame,
    // centred there.
    static RECT rcFitPicture(const RECT& rcFrame, int nPictureWidth, int nPictureHeight);

private:
    short m_eDesignCode = 0;
    HENHMETAFILE m_hPlan = nullptr;
    HENHMETAFILE m_hSecond = nullptr;
};
