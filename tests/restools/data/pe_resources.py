# Lists what pefile reads from PE files, one line per fact, each file after a line "file <path>":
#   image <ImageBase> <SizeOfImage> <SectionAlignment> <FileAlignment> <CheckSum> <resource RVA> <resource size>
#   section <name> <VirtualAddress> <VirtualSize> <PointerToRawData> <SizeOfRawData> <Characteristics>
#   resource <type> <name> <language> <data as hex>
# Numbers are hexadecimal except resource types, names and languages (ordinals in decimal).
import sys

import pefile


def key(entry):
    return str(entry.name) if entry.name is not None else str(entry.id)


def dump(path):
    print('file', path)
    pe = pefile.PE(path)
    oh = pe.OPTIONAL_HEADER
    res = oh.DATA_DIRECTORY[2]
    print('image %x %x %x %x %x %x %x' % (oh.ImageBase, oh.SizeOfImage, oh.SectionAlignment, oh.FileAlignment,
                                          oh.CheckSum, res.VirtualAddress, res.Size))
    for s in pe.sections:
        print('section %s %x %x %x %x %x' % (s.Name.rstrip(b'\0').decode('latin-1'), s.VirtualAddress,
                                             s.Misc_VirtualSize, s.PointerToRawData, s.SizeOfRawData,
                                             s.Characteristics))
    if hasattr(pe, 'DIRECTORY_ENTRY_RESOURCE'):
        for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
            for n in t.directory.entries:
                for lang in n.directory.entries:
                    d = lang.data.struct
                    print('resource', key(t), key(n), lang.id, pe.get_data(d.OffsetToData, d.Size).hex())


for path in sys.argv[1:]:
    dump(path)
