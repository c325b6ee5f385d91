# Writes the source that embeds the resource image IMAGE (OUTPUT from TEMPLATE). The image's hash
# stands in the source, so a compiler cache that cannot see the .incbin still compiles it again
# whenever the image changes.
file(SHA256 ${IMAGE} image_hash)
set(own_module ${IMAGE})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
