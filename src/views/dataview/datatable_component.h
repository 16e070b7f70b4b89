// datatable_component.h: what every cell component of the table view shares: the cell it sits in
// (section, row, column id and the client's row identifier it was made for), the operations the view
// calls on it, and reading a value from the client and reporting one back as one user gesture.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/dataview.h"

namespace vorl::views {

class DataViewComponent;
class DataTableComponent;

// Counts the pointer moving onto a child of the cell (its label, its button) as entering the cell.
class DataTableMouseListener final : public juce::MouseListener {
public:
    explicit DataTableMouseListener(DataTableComponent &owningCell) : cell(owningCell) {}
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;

private:
    DataTableComponent &cell;
};

class DataTableComponent : public juce::Component {
public:
    // The room for a value the client fills.
    static constexpr long valueCapacity = 16;

    DataTableComponent(DataViewComponent &owningView, long options, symbol *optionsSym);
    ~DataTableComponent() override;

    virtual void initialize() {}
    virtual void setState() = 0;
    virtual void notifyClicked();
    virtual void notifyDrag() {}
    virtual void notifyContextualClicked();
    virtual bool returnKeyPressed() { return false; }
    virtual void setRowRef(void *ref) { rowRef = ref; }
    virtual void *getRowRef() { return rowRef; }
    virtual void changeValue(const juce::String &) {}
    virtual void edit() {}
    virtual bool isEditing() { return false; }
    virtual bool shouldNotPaint() { return false; }
    virtual void ownerClosing(bool) {}

    void paint(juce::Graphics &g) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void resized() override {}

    // The client's names of the cell.
    symbol *columnName() const;
    void *rowIdentifier() const;
    // The cell's value: false when the client has none (no answer, or no atoms).
    bool getValue(long &count, atom *values) const;
    // The value the cell returns to when asked, read as the value is.
    bool getDefaultValue(long &count, atom *values) const;
    // Reports a change made by one gesture: the view made active, the change begun, report() run and the
    // change ended, unless the table is being freed. Nothing of the cell is touched after report(), which
    // may rebuild the table; false when the view went meanwhile.
    template <class Report>
    bool reportBracketed(Report report);
    // Paints the cell separator when the table asks for one.
    void paintSeparator(juce::Graphics &g);
    // The up-and-down mark of a number or menu cell at x.
    void drawArrows(juce::Graphics &g, float x);

    DataViewComponent *owner;
    void *section = nullptr;
    int row = 0;
    int columnId = 0;
    void *rowRef = nullptr;
    int flags;
    std::unique_ptr<DataTableMouseListener> mouseListener;
    juce::uint32 creationTime;
    symbol *optionsSymbol;

private:
    using ValueQuestion = long (*)(t_jdataview *, symbol *, void *, long *, atom *);
    bool readValue(ValueQuestion question, long &count, atom *values) const;
    // The steps of a bracketed report around the report itself.
    struct Bracket {
        juce::Component::SafePointer<juce::Component> view;
        t_jdataview *dataview;
        symbol *column;
        void *rowid;
    };
    Bracket beginChange();
    static bool endChange(const Bracket &bracket);
};

template <class Report>
bool DataTableComponent::reportBracketed(Report report)
{
    const Bracket bracket = beginChange();
    report();
    return endChange(bracket);
}

}  // namespace vorl::views
