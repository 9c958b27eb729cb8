#pragma once

#include <QPushButton>

namespace UICommonMdl {

// The host's styled push button; its look comes from the style sheet.
class LumImpPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit LumImpPushButton(QWidget* parent = nullptr) : QPushButton(parent) {}
};

} // namespace UICommonMdl
