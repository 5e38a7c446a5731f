// A stat holding an ObservableList<T> and its JSON text ({"_list":[...]}) in Current. Edits through the list mark
// the stat dirty and rewrite Current; Set replaces the content from text. Stored text that does not parse leaves an
// empty list and is kept in Current, so nothing is written back until the list next changes.
#pragma once

#include "engine/json/JsonUtility.h"
#include "game/persistence/ObservableList.h"
#include "game/persistence/velstats/StringStat.h"

#include <memory>
#include <string>

namespace VelStats {

template <class T> class ListStat final : public StringStat
{
public:
    using ListType = ZephonUtils::ObservableList<T>;

    // An empty text gives an empty list; a text without "_list" is taken as the bare array. Unreadable text throws
    // engine::JsonError.
    explicit ListStat(const std::string& current) : StringStat(std::string())
    {
        auto list = std::make_unique<ListType>();
        if (engine::JsonResult result = list->ReplaceFromJson(Wrapped(current)); !result)
            throw engine::JsonError(result.Error());
        Adopt(std::move(list));
        Current = engine::JsonUtility::ToJson(*_observableList);
    }

    HeldType GetStatType() const override { return HeldTypeOf<ListType>(); }

    // Replaced by Reconstruct and by nothing else; do not keep the reference across a load.
    ListType& List() { return *_observableList; }
    const ListType& List() const { return *_observableList; }

    engine::JsonResult Reconstruct(const std::string& value) override
    {
        Current = value;
        auto list = std::make_unique<ListType>();
        engine::JsonResult result = list->ReplaceFromJson(Wrapped(value));
        Adopt(std::move(list));
        return result;
    }

protected:
    // Takes only a string. Malformed text throws engine::JsonError and changes nothing.
    bool SetValue(const StatValue& value) override
    {
        const std::string* text = std::get_if<std::string>(&value);
        if (!text) throw InvalidCastException();
        if (*text == Current) return false;
        if (engine::JsonResult result = _observableList->ReplaceFromJson(Wrapped(*text)); !result)
            throw engine::JsonError(result.Error());
        Current = engine::JsonUtility::ToJson(*_observableList);
        return BaseStat::SetValue(value);
    }

private:
    static std::string Wrapped(const std::string& text)
    {
        if (text.empty()) return "{}";
        if (text.find("_list") != std::string::npos) return text;
        return "{\"_list\" : " + text + "}";
    }

    void Adopt(std::unique_ptr<ListType> list)
    {
        _listChanged.Reset();
        _observableList = std::move(list);
        _listChanged = _observableList->Changed.Subscribe([this] { OnListChanged(); });
    }

    // Current first, so that Changed handlers read the new text.
    void OnListChanged()
    {
        Current = engine::JsonUtility::ToJson(*_observableList);
        SetIsDirty(true);
    }

    std::unique_ptr<ListType> _observableList;
    engine::Subscription _listChanged;
};

} // namespace VelStats
