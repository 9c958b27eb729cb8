#pragma once

#include <QCheckBox>

namespace LumGUI {

// The host's check box, styled by the skin.
class LumCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit LumCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
};

} // namespace LumGUI
