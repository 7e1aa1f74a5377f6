// Lists the truss design program and the installation keep in INI-format
// files: timber treatments of the quotation file, client configurations of
// a design code, a design code's "KK" text list and the two web-site lists.
#pragma once

#include "platform/afx/AfxString.h"

class CComboBox;
class CDWordArray;
class CStringArray;

// The product family's short name, copied into the buffer.
LPTSTR pszFamilyName(LPTSTR lpszBuffer, int nSize);
// Treatment 0 is "(default)"; 1 to the file's count give their names and the
// number after them an empty one.
bool bReadTreatmentName(int nTreatment, CString& strName);
// Entries 1 to 20 only, and only when address and description are both set.
bool bReadWebSiteEntry(int nEntry, CString& strAddress, CString& strDescription, const CString& strFile);
// Appends the entries of one list with their command ids (847 on for the
// first list, 867 on for the second); true when there was one.
bool bGetWebSites(CStringArray& aAddresses, CStringArray& aDescriptions, CDWordArray& aIds, bool bSecond);
// Opens the web address of a web-site command in the desktop's browser.
void vOpenWebSite(UINT nCommand);
void vFillClientCombo(CComboBox* pCombo, short nDesignCode);
bool bFillKKCombo(CComboBox* pCombo, const CString& strFile);
