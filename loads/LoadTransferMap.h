// The document's load-transfer map: per design name, the transfer records
// read back from the truss design program's result file.
#pragma once

#include "platform/afx/AfxString.h"

class CMapStringToPtr;

// Drops the records kept under the key: the array and every record in it.
void vRemoveMessageList(CMapStringToPtr& map, const CString& strKey);
