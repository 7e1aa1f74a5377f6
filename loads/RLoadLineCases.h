// The load cases of the project's design code, as the load lines use them:
// a process-wide list of case numbers and names read from the code's file.
#pragma once

#include <vector>

#include "platform/afx/AfxString.h"

struct CRLoadCaseEntry
{
    int nNumber = 0;
    CString strName;
};

// Section "LoadCase" of a design-code file: "Cases" lists the numbers
// separated by commas, "Case_<n>" names each; names shorter than two
// characters are left out. Nothing for an empty file name.
std::vector<CRLoadCaseEntry> aReadCodeCaseEntries(const CString& strCodeFile);

// The process-wide list, read from the active document's design code when
// it is empty.
const std::vector<CRLoadCaseEntry>& GetCodeLoadCases();
// Appends the file's cases to the list; the count of the list after it.
int nReadCodeLoadCases(const CString& strCodeFile);
void vClearLoadCases();
// True when the entry exists, its number is above 0 and its name is not
// empty.
bool bGetLoadCase(int nIndex, CString& strName, int& nNumber);
bool bGetFirstLoadCase(CString& strName, int& nNumber);
