/*
 * Swaps the roof and floor groups through one position of a pivot strip. OnToolbarLoading has to
 * run first: it records both entries, takes the floor entry out and leaves the shared position in
 * ModeSlot. A toggle then replaces the entry there with the recorded one and selects it. While
 * ModeSlot is negative, a toggle changes just the switch.
 */
#include "xamlcontrols/shell/KapXamlToolbar.h"

namespace QelBrelXamlControls {

KapXamlToolbar::KapXamlToolbar() : CXamlControl(KvXamlKind::UserControl)
{
    vLoadMarkup(L"KapXamlToolbar",
                {{L"OnToolbarLoading", handler(&KapXamlToolbar::OnToolbarLoading)},
                 {L"OnRoofSwitchToggled",
                  [](CXamlControl& self, IKvXamlElement* pSender, KvXamlEventArgs&) {
                      static_cast<KapXamlToolbar&>(self).OnModeSwitchToggled(true, pSender);
                  }},
                 {L"OnFloorSwitchToggled", [](CXamlControl& self, IKvXamlElement* pSender, KvXamlEventArgs&) {
                      static_cast<KapXamlToolbar&>(self).OnModeSwitchToggled(false, pSender);
                  }}});
}

void KapXamlToolbar::OnToolbarLoading(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (!pSender || !pSender->IsKindOf(KvXamlKind::UserControl))
        return;
    IKvXamlElement* pPanel = pSender->GetContent();
    if (!pPanel || !pPanel->IsKindOf(KvXamlKind::Panel))
        return;
    // The host re-seats the toolbar whenever the first document opens; once
    // the groups are recorded a further load keeps the strip as the user
    // left it, instead of pulling the shown group out as well.
    if (ModeSlot >= 0)
        return;
    for (IKvXamlElement* pChild : pPanel->GetChildren()) {
        ModeStrip.Reset(pChild->IsKindOf(KvXamlKind::Pivot) ? pChild : nullptr);
        if (ModeStrip)
            break;
    }
    if (!ModeStrip)
        return;
    IKvXamlElement* pStrip = ModeStrip.get();
    const int n = int(pStrip->GetItems().size());
    // Goes backwards because removing entry i shifts just the later ones, which are already done;
    // going forwards would skip an entry and run past the end.
    for (int i = n - 1; i >= 0; --i) {
        IKvXamlElement* pEntry = pStrip->GetItems()[size_t(i)];
        if (!pEntry->IsKindOf(KvXamlKind::PivotItem))
            continue;
        const std::wstring* pHeader = std::get_if<std::wstring>(&pEntry->GetValue(L"Header"));
        if (pHeader && *pHeader == L"Roof") {
            RoofItem.Reset(pEntry);
            if (ModeSlot == -1 || ModeSlot > i)
                ModeSlot = i;
        }
        pHeader = std::get_if<std::wstring>(&pEntry->GetValue(L"Header"));
        if (pHeader && *pHeader == L"Floor") {
            FloorItem.Reset(pEntry);
            pStrip->RemoveItemAt(size_t(i));
            // With Roof at 1 and Floor at 2, this gives 2 and Roof then lowers it to 1. With the
            // two swapped, Roof gives 2, this lowers it to 1, and the removal has moved Roof
            // there.
            if (ModeSlot == -1 || ModeSlot > i)
                ModeSlot = i;
        }
    }
}

void KapXamlToolbar::OnModeSwitchToggled(bool bShowRoof, IKvXamlElement* pSender)
{
    const CElementRef group = bShowRoof ? RoofItem : FloorItem;
    IKvXamlElement* pStrip = ModeStrip.get();
    // Checked before the removal, since without a recorded group to insert the strip would lose an
    // entry.
    if (ModeSlot >= 0 && pStrip && group && size_t(ModeSlot) < pStrip->GetItems().size()) {
        pStrip->RemoveItemAt(size_t(ModeSlot));
        pStrip->InsertItem(size_t(ModeSlot), group.get());
        pStrip->SetSelectedIndex(ModeSlot);
    }
    // Also runs when the swap was skipped: on for roof, off for floor, whichever way the switch
    // was flipped.
    if (pSender && pSender->IsKindOf(KvXamlKind::ToggleSwitch))
        pSender->SetIsOn(bShowRoof);
}

KapMinXamlToolbar::KapMinXamlToolbar() : CXamlControl(KvXamlKind::UserControl)
{
    vLoadMarkup(L"KapMinXamlToolbar");
}

} // namespace QelBrelXamlControls
