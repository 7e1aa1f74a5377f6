// Writers of design-file sections that several section writers call.
#pragma once

#include "platform/win32/WinTypes.h"

class CKapDoc;
class CRTruss;
class CString;

// The project common file a member's full exchange writes: "general.zqi" in
// the document's job folder.
CString strGetExchangeCommonFile(const CKapDoc* pDoc);

// Whether the wind value in use (the member's, or the project's decimal
// setting 14 without a member) is the one the document's wind calculators
// give.
bool bWindFromCalculator(const CRTruss* pTruss, CKapDoc* pDoc);

// How many designed members the design file's geometry counts; a read of
// the design gives none from a file that counts none.
int nDesignPolygonCount(const CString& strFile);
// Whether a read of the design from the file may give designed members:
// false for a file seen missing, or one that counts none, which is then
// noted as seen for the reads after it.
bool bMayHoldDesignedMembers(const CString& strFile);
