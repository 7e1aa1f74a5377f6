// The message-map entries of the frame's drawing and editing tools: every
// tool starts through one handler, and every item that follows one of the
// shared enable and check rules through one update handler. The rows of
// MainFrameTools.cpp say what each id does.
#pragma once

// Every tool has the update handler: a tool whose command class is missing
// shows disabled.
#define KV_TOOL_COMMAND(id) ON_COMMAND_EX(id, bOnToolCommand)
// Used alone, this gives an id its enabled and checked state but no way to start anything: the
// command needs an entry of its own elsewhere on MFC's command route. MFC disables an item without
// a command handler only if no update handler has called Enable, so for these ids the decision
// lies with OnUpdateToolCommand as soon as it does.
#define KV_TOOL_UPDATE(id) ON_UPDATE_COMMAND_UI(id, OnUpdateToolCommand)
// KV_TOOL(32781) becomes ON_COMMAND_EX(32781, bOnToolCommand) followed by
// ON_UPDATE_COMMAND_UI(32781, OnUpdateToolCommand). The EX form passes the id to the handler,
// which is how one function can serve every tool, and takes a BOOL back: on FALSE, MFC offers the
// command to the next target on its route instead of treating it as done.
#define KV_TOOL(id) KV_TOOL_COMMAND(id) KV_TOOL_UPDATE(id)

// The KV_TOOL ids come first; from 2347 on, ids get the update handler only, among them 0xE103 and
// 0xE104 from MFC's own range of standard commands. MFC uses the first matching entry of a message
// map, so an id that also has an entry earlier in the same map never reaches the one here. Each
// row but the last must end in its backslash, and a line comment inside the list would swallow all
// the rows after it.
#define KV_MAINFRAME_TOOL_ENTRIES                                                                                   \
    KV_TOOL(32781) KV_TOOL(32782) KV_TOOL(32783) KV_TOOL(32882) KV_TOOL(32936) KV_TOOL(32937) KV_TOOL(32938)          \
    KV_TOOL(32785) KV_TOOL(32784) KV_TOOL(32995) KV_TOOL(33114) KV_TOOL(32840) KV_TOOL(32869) KV_TOOL(32866)          \
    KV_TOOL(32867) KV_TOOL(32991) KV_TOOL(33080) KV_TOOL(33077) KV_TOOL(33118) KV_TOOL(33238) KV_TOOL(2398)           \
    KV_TOOL(32975) KV_TOOL(33113) KV_TOOL(33116) KV_TOOL(33120) KV_TOOL(33121) KV_TOOL(33111) KV_TOOL(32883)          \
    KV_TOOL(33046) KV_TOOL(33002) KV_TOOL(32791) KV_TOOL(33301) KV_TOOL(33040) KV_TOOL(33227) KV_TOOL(33332)          \
    KV_TOOL(32790) KV_TOOL(33248) KV_TOOL(32841) KV_TOOL(32859) KV_TOOL(32849) KV_TOOL(32837) KV_TOOL(32836)          \
    KV_TOOL(33039) KV_TOOL(33112) KV_TOOL(32997) KV_TOOL(33195) KV_TOOL(32793) KV_TOOL(33028)        \
    KV_TOOL(33226) KV_TOOL(33017) KV_TOOL(32839) KV_TOOL(33117) KV_TOOL(33029) KV_TOOL(33122) KV_TOOL(32850)          \
    KV_TOOL(32851) KV_TOOL(33048) KV_TOOL(32845) KV_TOOL(32846) KV_TOOL(32847)                \
    KV_TOOL(32992) KV_TOOL(33273) KV_TOOL(33106) KV_TOOL(33185) KV_TOOL(33110)        \
    KV_TOOL(33269) KV_TOOL(33115) KV_TOOL(33119) KV_TOOL(33221) KV_TOOL(33331) KV_TOOL(33366) KV_TOOL(33333)  \
    KV_TOOL(33348) KV_TOOL(33369) KV_TOOL(33282) KV_TOOL(33286) KV_TOOL(32904) KV_TOOL(32942) KV_TOOL(33129)          \
    KV_TOOL(33109) KV_TOOL(33123) KV_TOOL(33124)                                                                    \
    KV_TOOL_UPDATE(2347) KV_TOOL_UPDATE(33242) KV_TOOL_UPDATE(33101) KV_TOOL_UPDATE(33102) KV_TOOL_UPDATE(33131) KV_TOOL_UPDATE(3089)      \
    KV_TOOL_UPDATE(3091) KV_TOOL_UPDATE(3092) KV_TOOL_UPDATE(32848) KV_TOOL_UPDATE(33056) KV_TOOL_UPDATE(33081)      \
    KV_TOOL_UPDATE(33257) KV_TOOL_UPDATE(33347) KV_TOOL_UPDATE(32887) KV_TOOL_UPDATE(0xE103) KV_TOOL_UPDATE(0xE104)  \
    KV_TOOL_UPDATE(32852) KV_TOOL_UPDATE(33311) KV_TOOL_UPDATE(3112) KV_TOOL_UPDATE(33229) KV_TOOL_UPDATE(32998)     \
    KV_TOOL_UPDATE(893) KV_TOOL_UPDATE(33189) KV_TOOL_UPDATE(3095) KV_TOOL_UPDATE(33014)     \
    KV_TOOL_UPDATE(33097) KV_TOOL_UPDATE(33194)

// The trussmark and per-truss commands of MainFrameTrussmarks.cpp.
#define KV_MAINFRAME_TRUSSMARK_ENTRIES                                                                              \
    ON_COMMAND_RANGE(33049, 33050, OnShiftTrussmark) ON_UPDATE_COMMAND_UI_RANGE(33049, 33050, OnUpdateShiftTrussmark) \
    ON_COMMAND(33059, OnFindMatchingTrusses) ON_UPDATE_COMMAND_UI(33059, OnUpdateTrussmarkCommand)                   \
    ON_COMMAND(33020, OnUnlinkMatchingTrusses) ON_COMMAND(3016, OnWriteStrongbackTrussFiles)                         \
    ON_COMMAND(32888, OnReverseTrusses) ON_UPDATE_COMMAND_UI(32888, OnUpdateTrussmarkCommand)                        \
    ON_COMMAND(32881, OnDisplaceHipRafter) ON_UPDATE_COMMAND_UI(32881, OnUpdateTrussmarkCommand)                     \
    ON_COMMAND(33015, OnTrussPairsBySize) ON_COMMAND(33016, OnRemoveTrussPairs)                                      \
    ON_COMMAND(33173, OnToggleChordSide) ON_COMMAND(33256, OnToggleTrussSetting) ON_COMMAND(3107, OnPrintTrussSheets) \
    ON_COMMAND(33107, OnRemoveManualCuts) ON_COMMAND(33126, OnResetLoadTransfer)                                     \
    ON_COMMAND(33125, OnLockLoadTransfer) ON_UPDATE_COMMAND_UI(33125, OnUpdateTrussmarkCommand)

// A range of one id is used because ON_COMMAND_RANGE passes the id to its handler, which plain
// ON_COMMAND does not, so one OnToggleToolbar can tell the toolbars apart. The object-type ranges
// below must not grow over these ids: toggle 33266 lies between 33265 and 33267, and tool 33269
// lies before 33271, which is why those ranges are split. An object-type range is listed twice,
// for the command and for its update, and both lists have to change together.
#define KV_TOOLBAR_TOGGLE(id) ON_COMMAND_RANGE(id, id, OnToggleToolbar) ON_UPDATE_COMMAND_UI(id, OnUpdateToggleToolbar)

// The toolbar show and hide commands, the object-type popup and the menu loop.
#define KV_MAINFRAME_MENU_ENTRIES                                                                                   \
    KV_TOOLBAR_TOGGLE(32930) KV_TOOLBAR_TOGGLE(33188) KV_TOOLBAR_TOGGLE(33035) KV_TOOLBAR_TOGGLE(33036)               \
    KV_TOOLBAR_TOGGLE(33230) KV_TOOLBAR_TOGGLE(33329) KV_TOOLBAR_TOGGLE(33344) KV_TOOLBAR_TOGGLE(33244)               \
    KV_TOOLBAR_TOGGLE(33037) KV_TOOLBAR_TOGGLE(32940) KV_TOOLBAR_TOGGLE(33218) KV_TOOLBAR_TOGGLE(33027)               \
    KV_TOOLBAR_TOGGLE(33030) KV_TOOLBAR_TOGGLE(33133) KV_TOOLBAR_TOGGLE(32984) KV_TOOLBAR_TOGGLE(32993)               \
    KV_TOOLBAR_TOGGLE(33174) KV_TOOLBAR_TOGGLE(33266)                                                                 \
    ON_COMMAND_RANGE(33197, 33216, OnChooseObjectType) ON_COMMAND_RANGE(33265, 33265, OnChooseObjectType)             \
    ON_COMMAND_RANGE(33267, 33268, OnChooseObjectType) ON_COMMAND_RANGE(33271, 33271, OnChooseObjectType)             \
    ON_COMMAND_RANGE(33281, 33281, OnChooseObjectType) ON_COMMAND_RANGE(33285, 33285, OnChooseObjectType)             \
    ON_COMMAND_RANGE(33299, 33299, OnChooseObjectType) ON_COMMAND_RANGE(33335, 33337, OnChooseObjectType)             \
    ON_COMMAND_RANGE(33365, 33365, OnChooseObjectType) ON_COMMAND_RANGE(33390, 33390, OnChooseObjectType)             \
    ON_COMMAND_RANGE(32817, 32817, OnChooseObjectType) ON_WM_ENTERMENULOOP()                                       \
    ON_UPDATE_COMMAND_UI_RANGE(33197, 33216, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33265, 33265, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33267, 33268, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33271, 33271, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33281, 33281, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33285, 33285, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33299, 33299, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33335, 33337, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33365, 33365, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(33390, 33390, OnUpdateChooseObjectType)                                                  \
    ON_UPDATE_COMMAND_UI_RANGE(32817, 32817, OnUpdateChooseObjectType)                                                  \
    ON_WM_INITMENUPOPUP() ON_WM_MENUCHAR() ON_WM_MEASUREITEM()
