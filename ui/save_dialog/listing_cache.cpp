#include "ui/save_dialog/listing_cache.h"

#include "platform/system/folder_reader.h"

#include <utility>

namespace save_dialog {

ListingCache::ListingCache(const QString& pattern) : pattern_(pattern) {}

std::expected<void, platform::Failure> ListingCache::checkCanRead(const QString& folder) const {
    return platform::folder_reader::checkCanRead(folder);
}

std::expected<Subfolders, platform::Failure> ListingCache::readSubfolders(const QString& folder) {
    readWithSubfolders_.reset();
    auto contents = FolderFiles::readWithSubfolders(folder, pathKinds_);
    if (!contents) {
        return std::unexpected(contents.error());
    }
    readWithSubfolders_ = FilesOfFolder{folder, std::move(contents->files)};
    return std::move(contents->subfolders);
}

std::expected<void, platform::Failure> ListingCache::readFiles(const QString& folder) {
    auto kept = std::exchange(readWithSubfolders_, std::nullopt);
    if (kept && kept->folder == folder) {
        files_ = std::move(kept->files);
    } else {
        auto files = FolderFiles::read(folder, pathKinds_);
        if (!files) {
            return std::unexpected(files.error());
        }
        files_ = std::move(*files);
    }
    selection_.reset();
    return {};
}

void ListingCache::setPattern(const QString& pattern) {
    pattern_ = FilePattern(pattern);
    selection_.reset();
}

void ListingCache::setAttributes(const FileAttributes& attributes) {
    attributes_ = attributes;
    selection_.reset();
}

const FileSelection& ListingCache::selection() const {
    if (!selection_) {
        selection_ = files_.select(pattern_, attributes_);
    }
    return *selection_;
}

}  // namespace save_dialog
