// The design codes installed in the system folder, for a choice list.
#pragma once

class CStringArray;
class CUIntArray;

// Appends names, numbers and, when given, the code files' "ZOL" "Code"
// texts and the ids the file names carry ("code_<id>.int"); returns the
// number of names held afterwards. Files of code 11 are left out.
int nListDesignCodes(CStringArray& aNames, CUIntArray& aNumbers, CStringArray* paTexts,
                     CStringArray* paIds = nullptr);
