#pragma once

// The one table of the kinds and their settings. Everything that knows a kind or a setting by
// name or by number takes it from here: the numbers blueprints carry (KindId, SettingId and the
// enumerations), what validation checks each setting's value against, the names resolution and
// the generated code use, the toolkit's factory and its includes, the designer's palette, the
// fuzzers' dictionary and docs/kinds.md. Adding a setting is its row here and what its kinds do
// with it; adding a kind is its row, its class and its tests (docs/architecture.md says where).

// Each enumeration a setting can take, with its members in order: a value of the enumeration
// is the member's index, and a set of them has bit (1 << index) for each member.
// The members after alBottom came later: numbers are places, and programs carry them.
#define DESC_ALIGN(X) X(alNone) X(alBottom) X(alTop) X(alLeft) X(alRight) X(alClient)
#define DESC_ANCHOR(X) X(akLeft) X(akTop) X(akRight) X(akBottom)
#define DESC_BEVEL_CUT(X) X(bvNone) X(bvLowered) X(bvRaised)
#define DESC_BEVEL_SHAPE(X) X(bsBox) X(bsFrame)
#define DESC_BEVEL_STYLE(X) X(bsLowered) X(bsRaised)
#define DESC_SCROLL_STYLE(X) X(ssNone) X(ssHorizontal) X(ssVertical) X(ssBoth)
#define DESC_TEXT_ALIGNMENT(X) X(taLeftJustify) X(taRightJustify) X(taCenter)
#define DESC_FONT_STYLE(X) X(fsBold) X(fsItalic) X(fsUnderline) X(fsStrikeOut)
#define DESC_TEXT_LAYOUT(X) X(tlTop) X(tlCenter) X(tlBottom)
#define DESC_LEFT_RIGHT(X) X(taLeftJustify) X(taRightJustify)
#define DESC_CHECK_BOX_STATE(X) X(cbUnchecked) X(cbChecked) X(cbGrayed)
#define DESC_COMBO_BOX_STYLE(X) X(csDropDown) X(csDropDownList)
#define DESC_SCROLL_BAR_KIND(X) X(sbHorizontal) X(sbVertical)
#define DESC_TRACK_BAR_ORIENTATION(X) X(trHorizontal) X(trVertical)
#define DESC_TICK_MARK(X) X(tmBottomRight) X(tmTopLeft) X(tmBoth)
#define DESC_TICK_STYLE(X) X(tsNone) X(tsAuto)
#define DESC_PROGRESS_BAR_ORIENTATION(X) X(pbHorizontal) X(pbVertical)
#define DESC_STATUS_PANEL_BEVEL(X) X(pbLowered) X(pbNone) X(pbRaised)
#define DESC_EDIT_CHAR_CASE(X) X(ecNormal) X(ecUpperCase) X(ecLowerCase)
#define DESC_FONT_CHARSET(X) \
    X(ANSI_CHARSET) X(DEFAULT_CHARSET) X(SYMBOL_CHARSET) X(SHIFTJIS_CHARSET) X(HANGEUL_CHARSET) \
    X(GB2312_CHARSET) X(CHINESEBIG5_CHARSET) X(OEM_CHARSET)

// X(enumeration, members)
#define DESC_ENUMERATIONS(X) \
    X(Align, DESC_ALIGN) \
    X(Anchor, DESC_ANCHOR) \
    X(BevelCut, DESC_BEVEL_CUT) \
    X(BevelShape, DESC_BEVEL_SHAPE) \
    X(BevelStyle, DESC_BEVEL_STYLE) \
    X(ScrollStyle, DESC_SCROLL_STYLE) \
    X(TextAlignment, DESC_TEXT_ALIGNMENT) \
    X(FontStyle, DESC_FONT_STYLE) \
    X(FontCharset, DESC_FONT_CHARSET) \
    X(TextLayout, DESC_TEXT_LAYOUT) \
    X(LeftRight, DESC_LEFT_RIGHT) \
    X(CheckBoxState, DESC_CHECK_BOX_STATE) \
    X(ComboBoxStyle, DESC_COMBO_BOX_STYLE) \
    X(ScrollBarKind, DESC_SCROLL_BAR_KIND) \
    X(TrackBarOrientation, DESC_TRACK_BAR_ORIENTATION) \
    X(TickMark, DESC_TICK_MARK) \
    X(TickStyle, DESC_TICK_STYLE) \
    X(ProgressBarOrientation, DESC_PROGRESS_BAR_ORIENTATION) \
    X(StatusPanelBevel, DESC_STATUS_PANEL_BEVEL) \
    X(EditCharCase, DESC_EDIT_CHAR_CASE)

// The named colours: the fixed ones with their value as 0xRRGGBB, then the system's, which the
// palette of the running desktop gives (-1), and the two that name no colour at all.
#define DESC_NAMED_COLORS(X) \
    X(clBlack, 0x000000) X(clMaroon, 0x800000) X(clGreen, 0x008000) X(clOlive, 0x808000) \
    X(clNavy, 0x000080) X(clPurple, 0x800080) X(clTeal, 0x008080) X(clGray, 0x808080) \
    X(clSilver, 0xC0C0C0) X(clRed, 0xFF0000) X(clLime, 0x00FF00) X(clYellow, 0xFFFF00) \
    X(clBlue, 0x0000FF) X(clFuchsia, 0xFF00FF) X(clAqua, 0x00FFFF) X(clWhite, 0xFFFFFF) \
    X(clBtnFace, -1) X(clBtnShadow, -1) X(clBtnHighlight, -1) X(clBtnText, -1) X(clWindow, -1) \
    X(clWindowText, -1) X(clGrayText, -1) X(clHighlight, -1) X(clHighlightText, -1) \
    X(clNone, -1) X(clDefault, -1)

// Every setting, by the number whose name is its path without the dots. A path means the same
// setting, of one type, in every kind that takes it, but where a kind needs the path to mean
// something else (another enumeration, another type): that is a row of its own, with the same
// path and a number named for what it is (the path without the dots after the kind's name, say
// ComboBoxStyle for a "Style" of other members), and the kinds that mean it list that number.
// A kind takes one setting of each path. New rows go last: numbers are places, and programs
// carry them.
//
// X(number, path, type, of, range, default)
//   of: the enumeration whose members an Enum or a Set takes, the kind a Reference must name,
//       or None (for a Reference: a component of any kind, which validation holds to what the
//       setting needs of it);
//   range: the integers allowed where not every integer makes sense to the window system, or All;
//   default: what the setting is where a description leaves it out, as desc::Default takes it
//            (a number, a text, or a colour's name), unless the kind's list gives one of its own.
#define DESC_SETTINGS(X) \
    X(Left, "Left", Integer, None, Positions, 0) \
    X(Top, "Top", Integer, None, Positions, 0) \
    X(Width, "Width", Integer, None, Sizes, 0) \
    X(Height, "Height", Integer, None, Sizes, 0) \
    X(Align, "Align", Enum, Align, All, 0) \
    X(Visible, "Visible", Boolean, None, All, true) \
    X(Enabled, "Enabled", Boolean, None, All, true) \
    X(Hint, "Hint", String, None, All, "") \
    X(ShowHint, "ShowHint", Boolean, None, All, false) \
    X(ParentShowHint, "ParentShowHint", Boolean, None, All, true) \
    X(TabOrder, "TabOrder", Integer, None, All, -1) \
    X(TabStop, "TabStop", Boolean, None, All, false) \
    X(Caption, "Caption", String, None, All, "") \
    X(OnClick, "OnClick", Event, None, All, "") \
    X(Color, "Color", Color, None, All, NamedColor::clBtnFace) \
    X(FontCharset, "Font.Charset", Enum, FontCharset, All, 1) \
    X(FontColor, "Font.Color", Color, None, All, NamedColor::clWindowText) \
    X(FontHeight, "Font.Height", Integer, None, FontHeights, -12) \
    X(FontName, "Font.Name", String, None, All, "") \
    X(FontStyle, "Font.Style", Set, FontStyle, All, 0) \
    X(PixelsPerInch, "PixelsPerInch", Integer, None, All, 96) \
    X(TextHeight, "TextHeight", Integer, None, All, 12) \
    X(Menu, "Menu", Reference, TMainMenu, All, "") \
    X(OnActivate, "OnActivate", Event, None, All, "") \
    X(Text, "Text", String, None, All, "") \
    X(Checked, "Checked", Boolean, None, All, false) \
    X(Shape, "Shape", Enum, BevelShape, All, 0) \
    X(Style, "Style", Enum, BevelStyle, All, 0) \
    X(BevelOuter, "BevelOuter", Enum, BevelCut, All, 2) \
    X(BevelInner, "BevelInner", Enum, BevelCut, All, 0) \
    X(TitleText, "Title.Text", StringList, None, All, "TChart") \
    X(BottomWallColor, "BottomWall.Color", Color, None, All, NamedColor::clWhite) \
    X(LeftWallColor, "LeftWall.Color", Color, None, All, 0x80FFFF) \
    X(FootFontCharset, "Foot.Font.Charset", Enum, FontCharset, All, 1) \
    X(FootFontColor, "Foot.Font.Color", Color, None, All, NamedColor::clRed) \
    X(FootFontHeight, "Foot.Font.Height", Integer, None, FontHeights, -12) \
    X(FootFontName, "Foot.Font.Name", String, None, All, "ＭＳ Ｐ明朝") \
    X(FootFontStyle, "Foot.Font.Style", Set, FontStyle, All, 0) \
    X(Lines, "Lines", StringList, None, All, "") \
    X(WordWrap, "WordWrap", Boolean, None, All, true) \
    X(ScrollBars, "ScrollBars", Enum, ScrollStyle, All, 0) \
    X(Alignment, "Alignment", Enum, TextAlignment, All, 0) \
    X(WantReturns, "WantReturns", Boolean, None, All, true) \
    X(WantTabs, "WantTabs", Boolean, None, All, false) \
    X(Interval, "Interval", Integer, None, All, 1000) \
    X(OnTimer, "OnTimer", Event, None, All, "") \
    X(Anchors, "Anchors", Set, Anchor, All, 3) \
    X(ConstraintsMinWidth, "Constraints.MinWidth", Integer, None, Sizes, 0) \
    X(ConstraintsMinHeight, "Constraints.MinHeight", Integer, None, Sizes, 0) \
    X(ConstraintsMaxWidth, "Constraints.MaxWidth", Integer, None, Sizes, 0) \
    X(ConstraintsMaxHeight, "Constraints.MaxHeight", Integer, None, Sizes, 0) \
    X(ActivePage, "ActivePage", Reference, TTabSheet, All, "") \
    X(OnChange, "OnChange", Event, None, All, "") \
    X(TabVisible, "TabVisible", Boolean, None, All, true) \
    X(ShortCut, "ShortCut", String, None, All, "") \
    X(AutoCheck, "AutoCheck", Boolean, None, All, false) \
    X(RadioItem, "RadioItem", Boolean, None, All, false) \
    X(GroupIndex, "GroupIndex", Integer, None, GroupIndexes, 0) \
    X(PopupMenu, "PopupMenu", Reference, TPopupMenu, All, "") \
    X(AutoPopup, "AutoPopup", Boolean, None, All, true) \
    X(OnPopup, "OnPopup", Event, None, All, "") \
    X(ParentColor, "ParentColor", Boolean, None, All, true) \
    X(ParentFont, "ParentFont", Boolean, None, All, true) \
    X(FocusControl, "FocusControl", Reference, None, All, "") \
    X(AutoSize, "AutoSize", Boolean, None, All, true) \
    X(Layout, "Layout", Enum, TextLayout, All, 0) \
    X(Transparent, "Transparent", Boolean, None, All, false) \
    X(ShowAccelChar, "ShowAccelChar", Boolean, None, All, true) \
    X(State, "State", Enum, CheckBoxState, All, 0) \
    X(AllowGrayed, "AllowGrayed", Boolean, None, All, false) \
    X(CheckBoxAlignment, "Alignment", Enum, LeftRight, All, 1) \
    X(Items, "Items", StringList, None, All, "") \
    X(ItemIndex, "ItemIndex", Integer, None, All, -1) \
    X(ComboBoxStyle, "Style", Enum, ComboBoxStyle, All, 0) \
    X(DropDownCount, "DropDownCount", Integer, None, Counts, 8) \
    X(Sorted, "Sorted", Boolean, None, All, false) \
    X(MaxLength, "MaxLength", Integer, None, Counts, 0) \
    X(OnSelect, "OnSelect", Event, None, All, "") \
    X(MultiSelect, "MultiSelect", Boolean, None, All, false) \
    X(ExtendedSelect, "ExtendedSelect", Boolean, None, All, true) \
    X(Columns, "Columns", Integer, None, Counts, 0) \
    X(OnDblClick, "OnDblClick", Event, None, All, "") \
    X(Kind, "Kind", Enum, ScrollBarKind, All, 0) \
    X(Min, "Min", Integer, None, All, 0) \
    X(Max, "Max", Integer, None, All, 100) \
    X(Position, "Position", Integer, None, All, 0) \
    X(SmallChange, "SmallChange", Integer, None, Counts, 1) \
    X(LargeChange, "LargeChange", Integer, None, Counts, 1) \
    X(PageSize, "PageSize", Integer, None, Counts, 0) \
    X(Orientation, "Orientation", Enum, TrackBarOrientation, All, 0) \
    X(Frequency, "Frequency", Integer, None, Counts, 1) \
    X(TickMarks, "TickMarks", Enum, TickMark, All, 0) \
    X(TickStyle, "TickStyle", Enum, TickStyle, All, 1) \
    X(LineSize, "LineSize", Integer, None, Counts, 1) \
    X(ProgressBarOrientation, "Orientation", Enum, ProgressBarOrientation, All, 0) \
    X(Smooth, "Smooth", Boolean, None, All, false) \
    X(Step, "Step", Integer, None, All, 10) \
    X(SimplePanel, "SimplePanel", Boolean, None, All, false) \
    X(SimpleText, "SimpleText", String, None, All, "") \
    X(SizeGrip, "SizeGrip", Boolean, None, All, true) \
    X(StatusPanelWidth, "Width", Integer, None, Sizes, 50) \
    X(Bevel, "Bevel", Enum, StatusPanelBevel, All, 0) \
    X(Default, "Default", Boolean, None, All, false) \
    X(Cancel, "Cancel", Boolean, None, All, false) \
    X(ReadOnly, "ReadOnly", Boolean, None, All, false) \
    X(PasswordChar, "PasswordChar", String, None, All, "") \
    X(CharCase, "CharCase", Enum, EditCharCase, All, 0) \
    X(Picture, "Picture", String, None, All, "") \
    X(Stretch, "Stretch", Boolean, None, All, false) \
    X(Proportional, "Proportional", Boolean, None, All, false) \
    X(Center, "Center", Boolean, None, All, false)

// The settings kinds share, in groups. A setting a kind lists twice is an error of the table.
#define DESC_BOUNDS(X) X(Left) X(Top) X(Width) X(Height)
#define DESC_CONTROL(X) X(Align) DESC_CONTROL_UNDOCKED(X)
#define DESC_CONTROL_UNDOCKED(X) X(Anchors) X(Visible) X(Enabled) X(Hint) X(ShowHint) X(ParentShowHint) X(PopupMenu)
#define DESC_TAB_STOP(X) X(TabOrder) X(TabStop)
// A control's own font and colour, where it does not take its parent's. Whether it takes the
// colour of what it stands on (a panel, a label) or the system's (a button, an edit box) is the
// kind's default of ParentColor, as each kind's list gives it.
#define DESC_FONT(X) X(FontCharset) X(FontColor) X(FontHeight) X(FontName) X(FontStyle) X(ParentFont)
#define DESC_FACE_OF_PARENT(X) X(Color) X(ParentColor) DESC_FONT(X)
#define DESC_FACE_OF_SYSTEM(X) X(Color) X(ParentColor, false) DESC_FONT(X)
#define DESC_FACE_OF_TEXT(X) X(Color, NamedColor::clWindow) X(ParentColor, false) DESC_FONT(X)
#define DESC_FORM(X) \
    X(Left) X(Top) X(Width) X(Height) X(Caption) X(Color) X(FontCharset) X(FontColor) X(FontHeight) \
    X(FontName) X(FontStyle) X(PixelsPerInch) X(TextHeight) X(Menu) X(OnActivate) X(PopupMenu) \
    X(ConstraintsMinWidth) X(ConstraintsMinHeight) X(ConstraintsMaxWidth) X(ConstraintsMaxHeight)
#define DESC_CHART(X) \
    X(TitleText) X(BottomWallColor) X(LeftWallColor) X(FootFontCharset) X(FootFontColor) X(FootFontHeight) \
    X(FootFontName) X(FootFontStyle)
#define DESC_MEMO(X) X(Lines) X(WordWrap) X(ScrollBars) X(Alignment) X(WantReturns) X(WantTabs)
#define DESC_TIMER(X) X(Enabled) X(Interval) X(OnTimer)
#define DESC_RANGE(X) X(Min) X(Max) X(Position)

// Every kind, by the number whose name is the kind's; the form comes first.
//
// X(kind, folder, settings, look, holds, belongs, tab stop, width, height, named)
//   folder: where the run-time class lives under toolkit/;
//   settings: every setting the kind takes, as X(S) lists them; X(S, default) gives the setting a
//         default of this kind's own (a number, a text or a colour's name, as in DESC_SETTINGS);
//   look: Form, Windowed (a control that can hold the focus), Grouping (a control that holds
//         others and never the focus itself, but has its place in its parent's order for their
//         sake: group boxes, pages), Drawn (a control drawn on its parent, never focused) or
//         Hidden (a component with nothing to show);
//   holds: what a component of the kind may hold: Nothing, Controls (controls, and in the window
//         the components with nothing to show), Pages (tab sheets, and nothing else) or
//         MenuItems (menu items, and nothing else);
//   belongs: what may hold a component of the kind: Controls (whatever holds controls), Window
//         (the window alone), Pages (a page control) or MenuItems (a menu or a menu item);
//   tab stop: whether Tab stops at a control of the kind where its description does not say:
//         No, Yes (until its TabStop says otherwise), or WhileChecked, whatever TabStop says;
//         it is also the kind's default of TabStop (Yes: true);
//   width, height: the size a control of the kind is given where a designer places a new one;
//         0 for the form, the components with nothing to show and the kinds whose bounds their
//         parent gives (pages);
//   named: the setting of its own text a designer writes a new control's name into, so that it
//         shows where it was put (`Button7` on a button, in an edit box, as a memo's one line),
//         or None: a kind with no text, or whose text is not a label (a chart's title, a speed
//         button's face, too small for a name).
#define DESC_KINDS(X) \
    X(TForm, form, DESC_FORM, Form, Controls, Controls, No, 0, 0, None) \
    X(TImage, kinds, DESC_IMAGE, Drawn, Nothing, Controls, No, 105, 105, None) \
    X(TBevel, kinds, DESC_BEVEL, Drawn, Nothing, Controls, No, 50, 50, None) \
    X(TButton, kinds, DESC_BUTTON, Windowed, Nothing, Controls, Yes, 75, 25, Caption) \
    X(TRadioButton, kinds, DESC_RADIO_BUTTON, Windowed, Nothing, Controls, WhileChecked, 113, 17, Caption) \
    X(TEdit, kinds, DESC_EDIT, Windowed, Nothing, Controls, Yes, 121, 21, Text) \
    X(TPanel, kinds, DESC_PANEL, Windowed, Controls, Controls, No, 185, 41, Caption) \
    X(TChart, kinds, DESC_CHART_KIND, Windowed, Nothing, Controls, No, 400, 250, None) \
    X(TSpeedButton, kinds, DESC_SPEED_BUTTON, Drawn, Nothing, Controls, No, 23, 22, None) \
    X(TMemo, kinds, DESC_MEMO_KIND, Windowed, Nothing, Controls, Yes, 185, 89, Lines) \
    X(TTimer, kinds, DESC_TIMER, Hidden, Nothing, Window, No, 0, 0, None) \
    X(TMainMenu, kinds, DESC_NOTHING, Hidden, MenuItems, Window, No, 0, 0, None) \
    X(TPopupMenu, kinds, DESC_POPUP_MENU, Hidden, MenuItems, Window, No, 0, 0, None) \
    X(TGroupBox, kinds, DESC_GROUP_BOX, Grouping, Controls, Controls, No, 185, 105, Caption) \
    X(TPageControl, kinds, DESC_PAGE_CONTROL, Windowed, Pages, Controls, Yes, 289, 193, None) \
    X(TTabSheet, kinds, DESC_TAB_SHEET, Grouping, Controls, Pages, No, 0, 0, Caption) \
    X(TMenuItem, kinds, DESC_MENU_ITEM, Hidden, MenuItems, MenuItems, No, 0, 0, Caption) \
    X(TLabel, kinds, DESC_LABEL, Drawn, Nothing, Controls, No, 31, 13, Caption) \
    X(TCheckBox, kinds, DESC_CHECK_BOX, Windowed, Nothing, Controls, Yes, 97, 17, Caption) \
    X(TComboBox, kinds, DESC_COMBO_BOX, Windowed, Nothing, Controls, Yes, 145, 21, Text) \
    X(TListBox, kinds, DESC_LIST_BOX, Windowed, Nothing, Controls, Yes, 121, 97, None) \
    X(TRadioGroup, kinds, DESC_RADIO_GROUP, Windowed, Nothing, Controls, Yes, 185, 105, Caption) \
    X(TScrollBar, kinds, DESC_SCROLL_BAR, Windowed, Nothing, Controls, Yes, 121, 17, None) \
    X(TTrackBar, kinds, DESC_TRACK_BAR, Windowed, Nothing, Controls, Yes, 150, 45, None) \
    X(TProgressBar, kinds, DESC_PROGRESS_BAR, Drawn, Nothing, Controls, No, 150, 17, None) \
    X(TStatusBar, kinds, DESC_STATUS_BAR, Drawn, StatusPanels, Controls, No, 185, 19, None) \
    X(TStatusPanel, kinds, DESC_STATUS_PANEL, Hidden, Nothing, StatusPanels, No, 0, 0, Text)

#define DESC_IMAGE(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) X(Picture) X(Stretch) X(Proportional) X(Center) X(Transparent)
#define DESC_BEVEL(X) DESC_BOUNDS(X) DESC_CONTROL(X) X(Shape) X(Style)
#define DESC_BUTTON(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_SYSTEM(X) X(Caption) X(OnClick) X(Default) X(Cancel)
#define DESC_RADIO_BUTTON(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_PARENT(X) X(Caption) X(OnClick) X(Checked)
#define DESC_EDIT(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_TEXT(X) X(Text) X(ReadOnly) X(MaxLength) \
    X(PasswordChar) X(CharCase) X(OnChange)
#define DESC_PANEL(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_PARENT(X) X(Caption) X(BevelOuter) X(BevelInner)
#define DESC_CHART_KIND(X) DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_PARENT(X) DESC_CHART(X)
#define DESC_SPEED_BUTTON(X) DESC_BOUNDS(X) DESC_CONTROL(X) DESC_FACE_OF_SYSTEM(X) X(Caption) X(OnClick)
#define DESC_MEMO_KIND(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_TEXT(X) DESC_MEMO(X) X(ReadOnly) X(MaxLength) \
    X(OnChange)
#define DESC_NOTHING(X)
#define DESC_POPUP_MENU(X) X(AutoPopup) X(OnPopup)
#define DESC_GROUP_BOX(X) DESC_BOUNDS(X) DESC_CONTROL(X) X(TabOrder) DESC_FACE_OF_PARENT(X) X(Caption)
#define DESC_PAGE_CONTROL(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_PARENT(X) X(ActivePage) X(OnChange)
#define DESC_TAB_SHEET(X) X(Caption) X(TabVisible) X(Enabled) X(Hint) X(ShowHint) X(ParentShowHint) X(PopupMenu)
#define DESC_MENU_ITEM(X) \
    X(Caption) X(ShortCut) X(Checked) X(AutoCheck) X(RadioItem) X(GroupIndex) X(Enabled) X(Visible) X(Hint) X(OnClick)
#define DESC_LABEL(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_FACE_OF_PARENT(X) X(Caption) X(FocusControl) X(AutoSize) X(Alignment) \
    X(Layout) X(WordWrap, false) X(Transparent) X(ShowAccelChar)
#define DESC_CHECK_BOX(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_PARENT(X) X(Caption) X(Checked) X(State) \
    X(AllowGrayed) X(CheckBoxAlignment) X(OnClick)
#define DESC_COMBO_BOX(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_TEXT(X) X(Items) X(ItemIndex) X(Text) \
    X(ComboBoxStyle) X(DropDownCount) X(Sorted) X(MaxLength) X(OnChange) X(OnSelect)
#define DESC_LIST_BOX(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_TEXT(X) X(Items) X(ItemIndex) X(MultiSelect) \
    X(ExtendedSelect) X(Sorted) X(Columns) X(OnClick) X(OnDblClick)
#define DESC_RADIO_GROUP(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_PARENT(X) X(Caption) X(Items) X(ItemIndex) \
    X(Columns, 1) X(OnClick)
#define DESC_SCROLL_BAR(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_SYSTEM(X) X(Kind) DESC_RANGE(X) X(SmallChange) \
    X(LargeChange) X(PageSize) X(OnChange)
#define DESC_TRACK_BAR(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_TAB_STOP(X) DESC_FACE_OF_PARENT(X) X(Min) X(Max, 10) X(Position) \
    X(Orientation) X(Frequency) X(TickMarks) X(TickStyle) X(LineSize) X(PageSize, 2) X(OnChange)
#define DESC_PROGRESS_BAR(X) \
    DESC_BOUNDS(X) DESC_CONTROL(X) DESC_FACE_OF_SYSTEM(X) DESC_RANGE(X) X(ProgressBarOrientation) X(Smooth) X(Step)
// A status bar docks to the bottom unless its description says otherwise.
#define DESC_STATUS_BAR(X) \
    DESC_BOUNDS(X) X(Align, 1) DESC_CONTROL_UNDOCKED(X) DESC_FACE_OF_SYSTEM(X) X(SimplePanel) X(SimpleText) \
    X(SizeGrip)
#define DESC_STATUS_PANEL(X) X(Text) X(StatusPanelWidth) X(Alignment) X(Bevel)
