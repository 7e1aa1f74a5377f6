// Owner-drawn combo boxes with a picture in every entry: files with the
// icon each file carries, and image files with a thumbnail and their name.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDCImage.h"

#include <vector>

// Files listed with their own icon (programs, for instance), centred; the
// entry's item data is the icon.
class CIconComboBox : public CComboBox
{
public:
    CIconComboBox();
    ~CIconComboBox() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMis) override;
    // -1, and nothing added, for a file without icons.
    virtual int nAddFile(const CString& strPath);
    virtual int nInsertFile(int nIndex, const CString& strPath);
    virtual int nSetCurSel(int nIndex);
    // The entry with exactly the text, else entry 0 of a box that has any.
    virtual int nSelectFile(const CString& strText);
    virtual int nDeleteItem(int nIndex);
    virtual int nDeleteFile(const CString& strText);
    virtual void vDrawSelectedIcon(LPDRAWITEMSTRUCT lpDis, bool bSelected);
    // Room kept for boxes that answer more of their own; this one has no
    // answer for any of them.
    virtual int nReservedPair(int nFirst, int nSecond);
    virtual int nReservedFirst(int nValue);
    virtual int nReservedSecond(int nValue);

    int m_nIconWidth;
    int m_nIconHeight;

private:
    int nStoreIcon(int nIndex, HICON hIcon);
    // The box made the entries' icons and frees each when its entry goes;
    // those left go with the box, whose window may be gone by then.
    void vFreeIcon(HICON hIcon);
    std::vector<HICON> m_aIcons;
    void vFillItem(LPDRAWITEMSTRUCT lpDis, int nBackColor, int nTextColor, bool bSelected);
};

// Image files of a folder, each with a thumbnail and its name in capitals
// without the extension, and plain text entries without a picture; the
// entry's item data is its picture's index in the image list, -1 for none.
class CRImageCombo : public CIconComboBox
{
public:
    // Adds the files matching the pattern followed by each extension of the
    // comma-separated list; returns how many images were added.
    short nFillFromFolder(const CString& strPattern, const CString& strExtensions);
    // The index of the new entry, -1 for a file that is no image of 3 or 4
    // bytes per pixel.
    int nAddImageFile(const CString& strPath);
    int nAddTextItem(const CString& strText);
    void vDrawSelectedIcon(LPDRAWITEMSTRUCT lpDis, bool bSelected) override;
    // The size of an image whose smaller side becomes 64 pixels.
    static CSize szThumbnail(int nWidth, int nHeight);

    CImageList m_imageList;
};
