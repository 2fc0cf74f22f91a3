#pragma once

#include "StatedPosition.h"
#include "TControl.h"

#include <QScrollBar>

#include <optional>

// A scroll bar of its own, standing for a position between its least and most value. The
// arrow keys and its arrows move it by SmallChange, PgUp, PgDn and a click in its trough by
// LargeChange, Home and End to either end. Its thumb stands for PageSize of the range, so the
// position goes no further than where the thumb's far end meets Max.
class TScrollBar : public QScrollBar, public TControl {
public:
    explicit TScrollBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }

    desc::ScrollBarKind Kind() const;
    void setKind(desc::ScrollBarKind kind);
    // A Min above Max, or a Max below Min, takes the other along.
    int Min() const { return m_min; }
    void setMin(int min);
    int Max() const { return m_max; }
    void setMax(int max);
    // A position beyond what the bar can reach is taken to the nearer end.
    int Position() const { return value(); }
    void setPosition(int position);
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int change) { setSingleStep(change); }
    int LargeChange() const { return m_largeChange; }
    void setLargeChange(int change) { m_largeChange = change; }
    int PageSize() const { return m_pageSize; }
    void setPageSize(int size);

    // Raised whenever the position changes but by the description: by the person, and by code.
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void takeRange();

    int m_min;
    int m_max;
    int m_largeChange;
    int m_pageSize;
    // The position the description states, taken again as its range comes in: the settings
    // come in the order the text gives them, and the position may come first.
    bars::StatedPosition m_stated;
};
