// The file dialog and the folder picker. The dialog is the framework's own
// (template 32513: look-in box 1137, places 1184, file list 1121, name 1152
// with label 1090, file types 1136 with label 1089, OK 1, Cancel 2), with
// the program's child template (OFN_ENABLETEMPLATE) below it; the
// CFileDialog object is that child window, its parent the dialog, as the
// program's file dialogs expect. Tests answer it by template id 32513.
// Paths are program paths.
#pragma once

#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDialog.h"

#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_ENABLESIZING 0x00800000
#define OFN_PICKFOLDER 0x80000000u // the framework's folder picker

#define CDN_FIRST (0U - 601U)
#define CDN_INITDONE (CDN_FIRST - 0)
#define CDN_SELCHANGE (CDN_FIRST - 1)
#define CDN_FOLDERCHANGE (CDN_FIRST - 2)
#define CDN_FILEOK (CDN_FIRST - 5)
#define CDN_TYPECHANGE (CDN_FIRST - 6)

#define KV_IDD_FILEDIALOG 32513

struct OPENFILENAME
{
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;       // pairs of description and pattern, each ended by a zero
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;       // from 1
    LPSTR lpstrFile;          // in: initial name; out: the path (or folder and names)
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAME OPENFILENAMEA;

class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) : CDialog((UINT)0, pParentWnd) {}
};

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is in the framework's form: "Projects (*.kqv)|*.kqv|All|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    ~CFileDialog() override;

    OPENFILENAME m_ofn{};
    BOOL m_bOpenFileDialog;

    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Multiple selection: the chosen paths one by one.
    void* GetStartPosition() const;
    CString GetNextPathName(void*& pos) const;
    void SetControlText(int nID, LPCTSTR lpsz);
    void HideControl(int nID);
    void SetDefExt(LPCSTR lpsz);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // TRUE keeps the dialog open on a name the program refuses.
    virtual BOOL OnFileNameOK();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The dialog's work, called by its window.
    void KvNavigate(const CString& strFolder);
    void KvRefresh();
    void KvSelectionChanged();
    bool KvAccept();
    void KvActivate(int nItem);
    CString m_strFolder;

protected:
    std::vector<std::pair<CString, CString>> m_filters;
    CString m_strFilterBuf;
    CString m_strDefExt;
    std::vector<char> m_fileBuf;
    std::vector<CString> m_results;
    CString m_strTitle;
    CDialog* m_pFrame = nullptr;
};

// Chooses a folder with the same dialog; GetFolderPath (and GetPathName)
// give the folder.
class CFolderPickerDialog : public CFileDialog
{
    DECLARE_DYNAMIC(CFolderPickerDialog)
public:
    explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
};

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100
#define KV_IDD_COLORDIALOG 32516

struct CHOOSECOLOR
{
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors; // 16 colours, kept between runs by the caller
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR CHOOSECOLORA;

// Chooses a colour: one of the basic colours (list 1510) or red, green and
// blue values (edits 706, 707, 708); the custom colours (list 1511) come
// from and go back to m_cc.lpCustColors. Tests answer it by template id
// 32516.
class CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    CHOOSECOLOR m_cc{};
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    static COLORREF* GetSavedCustomColors();
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBasicColour();
    afx_msg void OnCustomColour();
    afx_msg void OnAddCustom();
    DECLARE_MESSAGE_MAP()

private:
    void ShowColour(COLORREF clr);
    bool ReadColour(COLORREF& clr);
    int m_nNextCustom = 0;
};

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_ENABLEHOOK 0x00000008
#define CF_ENABLETEMPLATE 0x00000010
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_USESTYLE 0x00000080
#define CF_EFFECTS 0x00000100
#define CF_APPLY 0x00000200
#define CF_ANSIONLY 0x00000400
#define CF_SCRIPTSONLY CF_ANSIONLY
#define CF_NOVECTORFONTS 0x00000800
#define CF_NOOEMFONTS CF_NOVECTORFONTS
#define CF_NOSIMULATIONS 0x00001000
#define CF_LIMITSIZE 0x00002000
#define CF_FIXEDPITCHONLY 0x00004000
#define CF_WYSIWYG 0x00008000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_SCALABLEONLY 0x00020000
#define CF_TTONLY 0x00040000
#define CF_NOFACESEL 0x00080000
#define CF_NOSTYLESEL 0x00100000
#define CF_NOSIZESEL 0x00200000
#define CF_SELECTSCRIPT 0x00400000
#define CF_NOSCRIPTSEL 0x00800000
#define CF_NOVERTFONTS 0x01000000

#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400
#define SCREEN_FONTTYPE 0x2000
#define PRINTER_FONTTYPE 0x4000
#define SIMULATED_FONTTYPE 0x8000

#define KV_IDD_FONTDIALOG 32517

struct CHOOSEFONT
{
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LPLOGFONT lpLogFont;  // in: the initial font (CF_INITTOLOGFONTSTRUCT); out: the chosen one
    INT iPointSize;       // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;   // text colour, with CF_EFFECTS
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    WORD nFontType;
    INT nSizeMin;         // points, with CF_LIMITSIZE
    INT nSizeMax;
};
typedef CHOOSEFONT CHOOSEFONTA;

class CDC;

// Chooses a font: face (combo 1136, the host's font families), style (list
// 1137: Regular, Italic, Bold, Bold Italic), size in points (combo 1138),
// and with CF_EFFECTS strikeout (1040), underline (1041) and colour (list
// 1139). The height goes into the LOGFONT as a character height at the
// screen's resolution. Tests answer it by template id 32517.
class CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    CHOOSEFONT m_cf{};
    LOGFONT m_lf{};  // where m_cf.lpLogFont points unless the caller moves it

    INT_PTR DoModal() override;
    // While the dialog is open this is what its controls show.
    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const;
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const;
    BOOL IsBold() const;
    BOOL IsItalic() const;
    BOOL IsUnderline() const;
    BOOL IsStrikeOut() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Reads the controls into a LOGFONT and the size in tenths of a point;
    // false (after telling the user) when a value is refused.
    bool ReadFont(LOGFONT& lf, int& nTenths, COLORREF& clr, bool bComplain);
};

// The places bar as the current user's policy values Place0 to Place4 of
// "Software\Microsoft\Windows\CurrentVersion\Policies\ComDlg32\PlacesBar"
// give it (folder texts, or shell special-folder numbers); false when
// the policy key is missing. An empty or virtual place is left out.
bool KvReadPlacesBar(std::vector<CString>& aPlaces);

// The folder a path lies in and the path's extension (program paths).
CString KvPathFolder(const CString& strPath);
// Whether a name matches a pattern of '*' and '?' ignoring case.
bool KvMatchPattern(LPCTSTR pszName, LPCTSTR pszPattern);
