// Decking inventory items offered in a drop list: each entry shows the
// item's label and carries the item itself as its data.
#pragma once

#include "platform/win32/WinGuid.h"

class CComboBox;
class CRInventoryItem;

// A non-zero key, a name and, for sheets, all three sizes above 1.
bool bIsValidInventoryItem(const CRInventoryItem* pItem);
// The valid, listed items of the category, in key order; their number.
int nFillInventoryCombo(CComboBox* pCombo, int nCategory);
// The entry whose item has the key; -1 when none has.
int nFindItemIndex(CComboBox* pCombo, const GUID& guid);
