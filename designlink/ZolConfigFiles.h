// Small readers of the truss design program's installation files and of the
// project's design files: the hip definition files, the client file sets of
// the design code, a value of a project design file, the ".dat" copy of a
// truss and the short-name test.
#pragma once

class CComboBox;

#include "platform/afx/AfxString.h"

class CStringArray;

// The hip definition files in the system folder, 0 and 1, in the order
// they are asked: the first that defines a series answers.
CString strGetHipDefFile(int nFile);
// The largest number of webs, from nWebs down to 1, that the first hip
// definition file defining the section ("Min") names a web definition for;
// 0 when none.
int nGetHipDefWebCount(const CString& strSection, int nWebs);
// The web definition for nWebs webs from the first file that has one.
CString strGetHipDefWeb(const CString& strSection, int nWebs);
// The web definition a hip series names for a hip of that many webs, or
// for the largest number below it that the series defines.
CString GetHipWebTypeText(const CString& strSeries, int nWebType);
// While one lives on this thread, each series and web type is looked up in
// the hip definition files once: a house's design files ask it per truss,
// and each ask reads both files key by key. The program never writes those
// files, so only an edit from outside during the burst goes unseen until it
// ends. A CSystemFolderBurst holds one.
class CHipWebTextBurst
{
public:
    CHipWebTextBurst();
    ~CHipWebTextBurst();
    CHipWebTextBurst(const CHipWebTextBurst&) = delete;
    CHipWebTextBurst& operator=(const CHipWebTextBurst&) = delete;
};

// Appends the names of the hip web series, "Serie_1" … of section "Index"
// up to the first missing key, of each hip definition file in turn.
void vGetHipSeriesNames(CStringArray& aNames);
// One series from the first hip definition file that defines it: its
// smallest and largest span and its webs ("Web_1" … up to the first
// missing one); nothing changes when no file defines it.
void vReadHipSeries(const CString& strName, double& dMin, double& dMax, CStringArray& aWebs);

// The file that holds the client file sets of the active design code, or
// of the given one.
CString strGetClientIniPath();
CString strGetClientIniPath(int nDesignCode);
// The client-file configurations of a design code in the combo:
// "(default)" with data 0, then every configuration the client file names,
// with its number as data. The configuration chosen before stays chosen
// when it is still offered, else the first item.
void vFillConfigCombo(CComboBox* pCombo, int nDesignCode);
// The 1-based number of the client file set of that name (ignoring case);
// -1 when none.
short nFindClientConfig(const CString& strName);

// A value of <name>.zqi in the active project's job folder; at most 79
// characters.
CString strReadZqiString(const CString& strName, const CString& strSection, const CString& strKey);
// strFolder ends with a backslash.
CString strGetTmpDatPath(const CString& strFolder, const CString& strName);
// At most 8 characters and none that a short file name cannot hold.
bool bIsValidShortName(const CString& strName);
// A trussmark that can name a design file: the same rule.
inline bool bIsValidDesignName(const CString& strName) { return bIsValidShortName(strName); }

class CKapDoc;
// Keeps the project's splice-pin type to the types its design code allows:
// a type the code does not list becomes the code's default when
// bFromTemplate is set, else 0; then, for a project read (bFromTemplate
// clear), every truss's splice-pin value the code does not allow is cleared.
void vValidateSplicePins(CKapDoc* pDoc, bool bFromTemplate);
